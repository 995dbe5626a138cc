#pragma once
// The interface service: lays out every canvas, keeps the draw list for the renderer and routes
// touches to widgets.
//
// Add it at start-up (world.AddService(std::make_unique<UIService>(w, h))). With an InputService
// in the world, the pointer events queued there (Input::QueuePointer) reach the router at the
// input phase, before the input layer latches its buttons, so a touch on a TouchButton is seen
// in the same frame. Without one, drive it with PointerDown/Move/Up or Click/ClickAt.
//
// Routing. Graphics are hit top to bottom: canvases by sortingOrder (equal orders: later in the
// hierarchy on top), inside a canvas later siblings and children over earlier ones. A graphic is
// hit when it is visible, raycastTarget is on, every CanvasGroup above it blocks raycasts and its
// canvas has an enabled GraphicRaycaster. The topmost hit decides: the press goes to the first
// PointerHandler on that graphic's object or its parents; if that handler is not interactable
// (a disabled button, a non-interactable group) nothing happens, and nothing under it is touched.
// A button clicks on release over itself.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TouchPad.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Image;
class Text;
struct UINode;

// One thing to draw, back to front. Pointers are valid until the end of the frame.
struct UIDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // exactly one of image / text is set
    const Text* text = nullptr;
    ScreenQuad corners{};          // screen pixels, see UiTypes.h
    Rect screenRect;
    Color color;                   // Graphic::DrawColor(): colour x tint, alpha x groups
    float pixelsPerUnit = 1.0f;    // for font sizes and sprite borders
    int sortingOrder = 0;
};

class UIService : public PointerSink {
public:
    explicit UIService(int screenWidth = 1280, int screenHeight = 720);
    ~UIService() override;

    void SetScreenSize(int width, int height);
    Vec2 screenSize() const { return screen_; }

    // Recomputes rectangles, alphas and the draw list. The renderer calls it before drawing.
    void Layout(World& world);
    const std::vector<UIDrawItem>& drawList() const { return drawList_; }

    void OnInput(World& world) override;
    void OnSceneLoaded(World& world, int scene) override;
    void HandlePointerEvents(World& world, const std::vector<PointerEvent>& events) override;

    // Synchronous touches (screen pixels, top-left origin); the same path queued events take.
    void PointerDown(World& world, int pointerId, Vec2 pos);
    void PointerMove(World& world, int pointerId, Vec2 pos);
    void PointerUp(World& world, int pointerId, Vec2 pos);

    // Raycastable graphics under `pos`, topmost first (uses the last layout).
    std::vector<Graphic*> RaycastAll(Vec2 pos) const;
    // The handler a press at `pos` would go to (null: none), and the graphic hit.
    PointerHandler* HandlerAt(Vec2 pos, Graphic** hit = nullptr) const;

    // Clicks the widget at `path` (as World::Find paths read) at the centre of its graphic,
    // through the routing above. False, with a logged error saying why, when the widget is
    // missing, inactive, not interactable, not touchable or covered by another graphic.
    bool Click(World& world, std::string_view path, std::string* error = nullptr);
    // A press and release at `pos`; true when a handler took it and was interactable.
    bool ClickAt(World& world, Vec2 pos);

    static constexpr int kScriptedPointer = 1000;  // pointer id used by Click / ClickAt

private:
    struct PointerState {
        Ref<PointerHandler> target;
        Ref<TouchPad> pad;
        std::string padName;  // empty: not on a pad
        Vec2 position{0, 0};
        Vec2 pressPosition{0, 0};
    };
    void EnsureLayout(World& world);
    PointerHandler* HandlerFor(const Graphic* g) const;
    TouchPad* PadAt(Vec2 pos) const;
    void HoldPad(World& world, const std::string& padName, bool hold);

    Vec2 screen_;
    uint64_t layoutFrame_ = ~0ull;
    std::vector<UINode> nodes_;  // back to front, from the last layout
    std::vector<UIDrawItem> drawList_;
    std::map<int, PointerState> pointers_;
    std::map<std::string, int, std::less<>> padHolders_;
    bool clicked_ = false;  // the last release clicked its handler
};

}  // namespace engine
