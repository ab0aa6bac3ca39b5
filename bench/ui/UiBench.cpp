// Costs of the interface and rendering side of a headless frame. Goal: a
// frame of a scene with 2 canvases, 200 widgets and 500 objects (meshes in
// and out of the camera's view) stays under 0.5 ms; the "fps" counter shows
// the headless frames per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr int kWidgets = 200;  // over two canvases
constexpr int kObjects = 500;

struct Scene {
  Runtime rt;
  GameObject* firstButton = nullptr;

  Scene() {
    GameObject* cam = rt.createObject("Camera");
    cam->transform().setPosition({0, 5, -20});
    cam->addComponent<Camera>();
    for (int i = 0; i < kObjects; ++i) {
      GameObject* go = rt.createObject("Prop");
      // A grid around the camera: some ahead, some behind, some beyond the draw distance.
      go->transform().setPosition({(i % 25 - 12) * 8.f, 0, (i / 25 - 5) * 40.f});
      go->addComponent<MeshRenderer>()->mesh = static_cast<PrimitiveMesh>(i % 6);
    }
    for (int c = 0; c < 2; ++c) {
      GameObject* canvas = rt.createObject(c == 0 ? "Hud" : "Menu");
      canvas->addComponent<Canvas>()->sortOrder = c;
      GameObject* panel = rt.createObject("Panel", &canvas->transform());
      panel->addComponent<RectTransform>()->fillParent();
      for (int i = 0; i < kWidgets / 2; ++i) {
        GameObject* w = rt.createObject("Widget", &panel->transform());
        auto* r = w->addComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {(i % 10) / 10.f, (i / 10) / 10.f};
        r->offsetMin = {0, 0};
        r->offsetMax = {150, 80};
        switch (i % 4) {
          case 0: {
            w->addComponent<Image>();
            auto* b = w->addComponent<Button>();
            b->onClick.addListener([] {});
            if (!firstButton) firstButton = w;
            break;
          }
          case 1:
            w->addComponent<Text>()->text = "Label";
            break;
          case 2:
            w->addComponent<Slider>();
            break;
          default:
            w->addComponent<Image>()->type = ImageType::Filled;
            break;
        }
      }
    }
    rt.runFrames(2);  // everything started
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.rt.frame(1.0 / 60);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// The same frame while the mouse moves over the interface (hit test and hover each frame).
void BM_HeadlessFrameWithPointer(benchmark::State& state) {
  Scene s;
  float x = 0;
  for (auto _ : state) {
    Input::newFrame();
    x = x > 1900 ? 0 : x + 7;
    Input::setPointer({x, 540}, false);
    s.rt.frame(1.0 / 60);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrameWithPointer)->Unit(benchmark::kMicrosecond);

// What the GL renderer asks for each frame: the interface as draw commands.
void BM_BuildDrawList(benchmark::State& state) {
  Scene s;
  UiDrawList list;
  UiSystem& ui = s.rt.system<UiSystem>();
  for (auto _ : state) {
    ui.buildDrawList(list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// A scripted tap: layout, hit test, press, release and the click.
void BM_Tap(benchmark::State& state) {
  Scene s;
  UiSystem& ui = s.rt.system<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.tap(*s.firstButton));
}
BENCHMARK(BM_Tap)->Unit(benchmark::kMicrosecond);

}  // namespace
