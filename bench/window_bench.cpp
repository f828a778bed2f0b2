// Focus traffic of a large window: a Tab through a hundred boxes with focus handlers.
#include <benchmark/benchmark.h>

#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"

namespace zorv {
namespace {

class Grid : public Window {
  public:
    explicit Grid(WindowContext& c) : Window(c, "Grid") {
        // Adds a hundred text boxes as one control array, indices 0 to 99, each placed 240 further
        // down than the last.
        for (int i = 0; i < 100; ++i) Text1.Add(i, {0, 240 * i, 1000, 270});
        Text1.OnGotFocus(&Grid::Text1_GotFocus);
    }
    // Selects the whole text of the box that got focus, so each Tab costs the focus change plus
    // these two setter calls.
    void Text1_GotFocus(int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    }
    ControlArray<TextBox> Text1{*this, "Text1"};
};

void BM_TabThroughHundredBoxes(benchmark::State& state) {
    ScriptedHost host;
    WindowManager windows(host);
    windows.Register<Grid>("Grid");
    Grid& grid = windows.Show<Grid>("Grid");
    // One timed iteration presses Tab a hundred times, as many presses as there are boxes.
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) grid.UserKey(keys::Tab);
}
BENCHMARK(BM_TabThroughHundredBoxes);

}  // namespace
}  // namespace zorv
