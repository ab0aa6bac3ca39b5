#pragma once
// The skin store: car skins (type 0) and environment skins (type 1), bought
// with the puzzle's own coins and selected one per type. Selecting a product
// raises productSelected, which the mode's controller listens to.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Text;
}  // namespace engine

namespace jam {

// The look of one obstacle kind (by its catalogue name) in an environment skin.
struct ObstacleModels {
  std::string kind;  // the obstacle's editorTexture: "cone", "planter"
  engine::Color color{0.95f, 0.5f, 0.1f, 1};
  static void reflect(engine::Reflector<ObstacleModels>& r);
};

struct Product {
  int type = 0;  // 0 car skin, 1 environment skin
  int id = 0;    // unique within its type; 0 is the free default
  std::string name;
  int price = 0;
  // Car skins: two body colours per car model index, used by turns.
  // Environment skins: ground, board, lines and the obstacles' colour.
  std::vector<engine::Color> colors;
  std::vector<ObstacleModels> obstacleModels;  // environment skins: per obstacle kind
  static void reflect(engine::Reflector<Product>& r);
};

class PuzzleStore : public engine::Component {
 public:
  static constexpr int CarSkin = 0, EnvironmentSkin = 1;

  std::vector<Product> products;
  engine::Ref<engine::GameObject> storePanel;
  engine::Ref<engine::Text> coinsText;              // the balance shown in the store
  std::vector<engine::Ref<engine::Text>> captions;  // one per product: price, "OWNED" or "SELECTED"
  engine::Ref<engine::Text> message;                // "Not enough coins" and the like

  // The selected product of a type (the default when the stored id is unknown).
  const Product* selected(int type) const;
  const Product* find(int type, int id) const;
  bool owned(const Product& p) const;

  // Store buttons, by position in `products`: buys (when affordable) and selects.
  void Select(int productNumber);
  void OpenStore();
  void CloseStore();
  void refresh();

  // The product-selected event: listeners get the product the player selected.
  int subscribe(std::function<void(const Product&)> fn);
  void unsubscribe(int id);

  static PuzzleStore* instance;
  void awake() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<PuzzleStore>& r);

 private:
  std::vector<std::pair<int, std::function<void(const Product&)>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace jam
