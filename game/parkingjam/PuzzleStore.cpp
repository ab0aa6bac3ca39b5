/*
 * Sells skins and tells the rest of the mode which one was picked. Coins, owned skins and selected
 * ids live in PuzzleSettings; the products come from the registered field. Select pays for a
 * product if need be, marks it owned and hands it to the listeners, then refresh rewrites the
 * balance and captions from the stored values. Select does not store the selected id itself, so
 * the captions show what the settings hold once the listeners have run.
 */
#include "game/parkingjam/PuzzleStore.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "game/parkingjam/GameController.h"
#include "game/parkingjam/PuzzleData.h"

namespace jam {

PuzzleStore* PuzzleStore::instance = nullptr;

void ObstacleModels::reflect(engine::Reflector<ObstacleModels>& r) {
  r.field("kind", &ObstacleModels::kind).field("color", &ObstacleModels::color);
}

void Product::reflect(engine::Reflector<Product>& r) {
  r.field("type", &Product::type)
      .field("id", &Product::id)
      .field("name", &Product::name)
      .field("price", &Product::price)
      .field("colors", &Product::colors)
      .field("obstacleModels", &Product::obstacleModels);
}

namespace {
// Each type keeps its owned skins in one integer, one bit per product id.
PuzzleEntry ownedEntry(int type) { return type == 0 ? PuzzleEntry::OwnedCarSkins : PuzzleEntry::OwnedEnvironmentSkins; }
}  // namespace

const Product* PuzzleStore::find(int type, int id) const {
  for (const auto& p : products)
    if (p.type == type && p.id == id) return &p;
  return nullptr;
}

// Falls back to id 0 when the stored id matches no product. The result is still null if the type
// has no product 0, so callers must allow for that.
const Product* PuzzleStore::selected(int type) const {
  const int id = PuzzleSettings::get(type == CarSkin ? PuzzleEntry::CarSkin : PuzzleEntry::EnvironmentSkin);
  if (const Product* p = find(type, id)) return p;
  engine::Log::error("Parking jam: no " + std::string(type == CarSkin ? "car" : "environment") + " skin " +
                     std::to_string(id) + ", the default skin is used");
  return find(type, 0);
}

bool PuzzleStore::owned(const Product& p) const {
  // A free product is owned without any bit. A priced one needs an id from 0 to 30, the bits below
  // the sign of a 32-bit int; outside that range it counts as not owned.
  if (p.price <= 0 || p.id < 0 || p.id > 30) return p.price <= 0;
  // With 5 stored (binary 101), ids 0 and 2 are owned: 5 >> 2 is 1, while 5 >> 1 is 2, whose
  // lowest bit is 0.
  return (PuzzleSettings::get(ownedEntry(p.type)) >> p.id) & 1;
}

void PuzzleStore::Select(int productNumber) {
  if (productNumber < 0 || productNumber >= static_cast<int>(products.size())) {
    engine::Log::error("Parking jam: the store has no product " + std::to_string(productNumber));
    return;
  }
  const Product& p = products[static_cast<size_t>(productNumber)];  // listeners keep its address
  if (!owned(p)) {
    const int coins = PuzzleSettings::get(PuzzleEntry::Coins);
    // Too few coins ends the call here, before anything is stored or a listener hears of it.
    if (coins < p.price) {
      if (message) message->setText("Not enough coins: " + p.name + " costs " + std::to_string(p.price));
      return;
    }
    if (GameController::instance) GameController::instance->SpendCoins(p.price);
    else PuzzleSettings::set(PuzzleEntry::Coins, coins - p.price);
    PuzzleSettings::set(ownedEntry(p.type), PuzzleSettings::get(ownedEntry(p.type)) | (1 << p.id));
    if (message) message->setText("Bought " + p.name);
  } else if (message) {
    message->setText(p.name + " selected");
  }
  // The loop runs over a copy, so a listener may subscribe or unsubscribe during its call without
  // upsetting the iteration.
  const auto listeners = listeners_;
  for (const auto& [id, fn] : listeners) fn(p);
  refresh();
}

void PuzzleStore::OpenStore() {
  if (storePanel) storePanel->setActive(true);
  if (message) message->setText("");
  refresh();
}

void PuzzleStore::CloseStore() {
  if (storePanel) storePanel->setActive(false);
}

void PuzzleStore::refresh() {
  if (coinsText) coinsText->setText(std::to_string(PuzzleSettings::get(PuzzleEntry::Coins)));
  // Captions pair with products by position, and the shorter list sets the end.
  for (size_t i = 0; i < captions.size() && i < products.size(); ++i) {
    if (!captions[i]) continue;
    const Product& p = products[i];
    const Product* sel = selected(p.type);
    // Comparing addresses works because selected() returns a pointer into the same products
    // vector.
    captions[i]->setText(sel == &p ? "SELECTED" : owned(p) ? "OWNED" : std::to_string(p.price) + " COINS");
  }
}

int PuzzleStore::subscribe(std::function<void(const Product&)> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  // The number stored with the listener is the one returned; unsubscribe needs it.
  return nextListener_++;
}

void PuzzleStore::unsubscribe(int id) {
  std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}

void PuzzleStore::awake() { instance = this; }
void PuzzleStore::onDestroy() {
  // Only the current instance clears the pointer, so destroying an older store leaves a newer one
  // in place.
  if (instance == this) instance = nullptr;
}

void PuzzleStore::reflect(engine::Reflector<PuzzleStore>& r) {
  r.field("products", &PuzzleStore::products)
      .field("storePanel", &PuzzleStore::storePanel)
      .field("coinsText", &PuzzleStore::coinsText)
      .field("captions", &PuzzleStore::captions)
      .field("message", &PuzzleStore::message)
      .method("Select", &PuzzleStore::Select)
      .method("OpenStore", &PuzzleStore::OpenStore)
      .method("CloseStore", &PuzzleStore::CloseStore);
}
REGISTER_COMPONENT(PuzzleStore)

}  // namespace jam
