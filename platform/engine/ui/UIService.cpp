/*
 * Keeps the result of the latest layout and turns pointer events into calls on interface widgets
 * and touch pads. Layout fills nodes_, back to front, and derives the draw list from it; the hit
 * tests read nodes_ from its end, so the frontmost comes first. PointerDown picks the target and
 * stores it under the pointer's id, and PointerMove and PointerUp work from that entry. Scripted
 * clicks run through the same press and release under their own pointer id and learn the outcome
 * from clicked_. Targets are held as Ref and looked up again around callbacks, since a handler may
 * destroy widgets.
 */
#include "engine/ui/UIService.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace engine {

UIService::UIService(int w, int h) { SetScreenSize(w, h); }
UIService::~UIService() = default;

void UIService::SetScreenSize(int w, int h) {
    // Sizes of zero or less become 1, so the layout has no empty screen to divide by.
    screen_ = {static_cast<float>(w > 0 ? w : 1), static_cast<float>(h > 0 ? h : 1)};
    // Matches no real frame number, so the next EnsureLayout runs a layout even within the same
    // frame.
    layoutFrame_ = ~0ull;
}

void UIService::Layout(World& world) {
    // Must run on the old list before it is replaced; otherwise a graphic that has just dropped
    // out of the layout would stay marked as visible.
    for (const UINode& n : nodes_)
        if (Graphic* g = n.graphic.get()) g->visible = false;  // set again if still drawn
    nodes_ = UILayout::Run(world, screen_);
    drawList_.clear();
    for (const UINode& n : nodes_) {
        const Graphic* g = n.graphic.get();
        if (!g) continue;
        UIDrawItem item;
        item.graphic = g;
        item.image = dynamic_cast<const Image*>(g);
        item.text = dynamic_cast<const Text*>(g);
        // Other kinds of Graphic are not drawn but remain in nodes_, where they can still take or
        // block touches.
        if (!item.image && !item.text) continue;
        item.corners = g->screenCorners;
        item.screenRect = g->screenRect;
        item.color = g->DrawColor();
        item.pixelsPerUnit = g->pixelsPerUnit;
        item.sortingOrder = g->sortingOrder;
        drawList_.push_back(item);
    }
    layoutFrame_ = world.time().frameCount;
}

// Changes made after this frame's layout are not seen here until the next frame; callers that need
// them at once use Layout directly.
void UIService::EnsureLayout(World& world) {
    if (layoutFrame_ != world.time().frameCount) Layout(world);
}

void UIService::OnInput(World& world) { EnsureLayout(world); }
void UIService::OnSceneLoaded(World& world, int) { Layout(world); }

void UIService::HandlePointerEvents(World& world, const std::vector<PointerEvent>& events) {
    if (events.empty()) return;
    EnsureLayout(world);
    for (const PointerEvent& e : events) {
        switch (e.type) {
            case PointerEventType::Down: PointerDown(world, e.pointerId, e.position); break;
            case PointerEventType::Move: PointerMove(world, e.pointerId, e.position); break;
            case PointerEventType::Up: PointerUp(world, e.pointerId, e.position); break;
        }
    }
}

// Front to back. Pads have no graphic and are left out.
std::vector<Graphic*> UIService::RaycastAll(Vec2 pos) const {
    std::vector<Graphic*> out;
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (g && it->raycastable && QuadContains(it->corners, pos)) out.push_back(g);
    }
    return out;
}

// The nearest enabled handler wins, so touching a label inside a button reaches the button. A
// disabled component is passed over and the search goes on upwards, whereas an enabled handler
// that is not interactable is still returned and so blocks those above it.
PointerHandler* UIService::HandlerFor(const Graphic* g) const {
    for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->enabled()) return h;
    return nullptr;
}

// A set hit with a null result means that a graphic without a handler covers the spot; a null hit
// means that nothing is there.
PointerHandler* UIService::HandlerAt(Vec2 pos, Graphic** hit) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !it->raycastable || !QuadContains(it->corners, pos)) continue;
        if (hit) *hit = g;
        return HandlerFor(g);  // the topmost graphic decides, even when it has no handler
    }
    if (hit) *hit = nullptr;
    return nullptr;
}

// Looks for the frontmost pad under the point, then checks every node in front of it.
TouchPad* UIService::PadAt(Vec2 pos) const {
    for (size_t i = nodes_.size(); i-- > 0;) {
        const UINode& pn = nodes_[i];
        TouchPad* pad = pn.pad.get();
        if (!pad || !pn.raycastable || !pad->isActiveAndEnabled() || !QuadContains(pn.corners, pos)) continue;
        // On-screen controls and anything of a canvas drawn above take the finger themselves.
        for (size_t j = i + 1; j < nodes_.size(); ++j) {
            const UINode& n = nodes_[j];
            Graphic* g = n.graphic.get();
            if (!g || !n.raycastable || !QuadContains(n.corners, pos)) continue;
            // A graphic sorted with another canvas blocks the pad whatever it is; one of the pad's
            // own canvas blocks it only when its touches lead to a Selectable. A blocked pad ends
            // the search, and pads further back are not tried.
            if (!(n.sortCanvas == pn.sortCanvas) || dynamic_cast<Selectable*>(HandlerFor(g))) return nullptr;
        }
        return pad;
    }
    return nullptr;
}

// Counts holders by pad name, so with two fingers down the pad is released when the second one
// lifts. A release at zero is ignored.
void UIService::HoldPad(World& world, const std::string& name, bool hold) {
    int& n = padHolders_[name];
    auto* input = world.GetService<InputService>();
    if (hold) {
        if (n++ == 0 && input) input->SetTouchPad(name, true);
    } else if (n > 0 && --n == 0) {
        if (input) input->SetTouchPad(name, false);
    }
}

void UIService::PointerDown(World& world, int id, Vec2 pos) {
    EnsureLayout(world);
    // A second press with the same id first ends the old one at its last position; otherwise its
    // handler would get no release and its pad would stay held.
    if (auto it = pointers_.find(id); it != pointers_.end()) PointerUp(world, id, it->second.position);
    PointerState st;
    st.position = st.pressPosition = pos;
    PointerEventData e{id, pos, pos, {0, 0}, true};
    PointerHandler* h = HandlerAt(pos);
    if (h && h->IsInteractable()) st.target = h;  // a disabled widget swallows the press
    // Independent of the handler: one press can drive both a pad and a handler that is not a
    // Selectable.
    if (TouchPad* pad = PadAt(pos)) {
        st.pad = pad;
        // Kept by value, because the release must reach the same holder count even if the pad is
        // gone or renamed by then.
        st.padName = pad->padName;
        HoldPad(world, st.padName, true);
    }
    // Stored before the callback, so code run by OnPointerDown already finds this pointer as
    // pressed.
    pointers_[id] = st;
    if (h && st.target) h->OnPointerDown(e);
}

void UIService::PointerMove(World& world, int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // hovering: nothing listens
    PointerState& st = it->second;
    Vec2 delta = pos - st.position;
    st.position = pos;
    if (delta == Vec2{0, 0}) return;
    Ref<PointerHandler> target = st.target;
    if (TouchPad* pad = st.pad.get(); pad && pad->isActiveAndEnabled()) {
        if (auto* input = world.GetService<InputService>()) {
            // Screen y grows downwards; the pad and the look axes count up as positive.
            input->AddTouchPadDelta(st.padName, {delta.x, -delta.y});
            // Dragging up 20 pixels gives a delta.y of -20, which at the default 0.1 per pixel
            // adds 2 to the vertical axis.
            input->AddAxisInput(pad->horizontalAxis, delta.x * pad->axisPerPixel);
            input->AddAxisInput(pad->verticalAxis, -delta.y * pad->axisPerPixel);
        }
    }
    if (PointerHandler* t = target.get()) {
        // Tested anew at each move, so the widget notices the finger leaving and coming back. The
        // event is complete before OnDrag runs, as that may remove the entry st refers to.
        PointerEventData e{id, pos, st.pressPosition, delta, HandlerAt(pos) == t};
        t->OnDrag(e);
    }
}

void UIService::PointerUp(World& world, int id, Vec2 pos) {
    clicked_ = false;
    if (pointers_.find(id) == pointers_.end()) return;
    // Delivers the last stretch of movement before the release. It can run handler code that ends
    // this pointer, so the entry is looked up a second time.
    PointerMove(world, id, pos);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any callback, so a handler may start a new press with the same id
    // without losing it.
    PointerState st = it->second;
    pointers_.erase(it);
    if (!st.padName.empty()) HoldPad(world, st.padName, false);
    if (PointerHandler* t = st.target.get()) {
        PointerEventData e{id, pos, st.pressPosition, {0, 0}, HandlerAt(pos) == t};
        t->OnPointerUp(e);
        // OnPointerUp may have destroyed or disabled the widget, so both are tested again. Whether
        // the finger was over it was settled before that call.
        if (e.overTarget && st.target && t->IsInteractable()) {
            clicked_ = true;
            t->OnPointerClick(e);
        }
    }
}

bool UIService::ClickAt(World& world, Vec2 pos) {
    if (auto* in = world.GetService<InputService>(); in && in->tap()) in->tap()->OnClick(pos, world.startsPending());
    // Forced, so that changes made since this frame's layout count for the click.
    Layout(world);
    PointerDown(world, kScriptedPointer, pos);
    PointerUp(world, kScriptedPointer, pos);
    return clicked_;
}

namespace {

// Like World::Find, but also finds inactive objects (so Click can say why it cannot click them).
GameObject* FindAny(World& world, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    GameObject* inactive = nullptr;
    auto consider = [&](GameObject* o) {
        if (!o || o->destroying()) return false;
        if (o->activeInHierarchy()) return true;
        if (!inactive) inactive = o;
        return false;
    };
    for (const SceneInfo& s : world.scenes()) {
        for (GameObject* r : s.roots) {
            if (slash != std::string_view::npos) {
                // "Canvas/Menu/Play" needs a scene root named Canvas, which then looks up
                // "Menu/Play" below itself. A path without an inner slash matches an object of
                // that name at any depth.
                if (r->name() != path.substr(0, slash)) continue;
                Transform* t = r->transform()->Find(path.substr(slash + 1));
                if (t && consider(t->gameObject())) return t->gameObject();
                continue;
            }
            std::vector<Transform*> stack{r->transform()};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                if (t->gameObject()->name() == path && consider(t->gameObject())) return t->gameObject();
                // Pushed last to first, so the stack hands them out in sibling order and the first
                // match in hierarchy order wins.
                for (size_t i = t->childCount(); i-- > 0;) stack.push_back(t->GetChild(i));
            }
        }
    }
    return inactive;
}

std::string Fmt(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

}  // namespace

// Goes through the conditions a real touch would need and reports the first one that fails, then
// plays a press and release at the widget's centre.
bool UIService::Click(World& world, std::string_view path, std::string* error) {
    auto fail = [&](const std::string& why) {
        std::string msg = "UI::Click '" + std::string(path) + "': " + why;
        Log::Error(msg);
        if (error) *error = msg;
        return false;
    };
    GameObject* obj = FindAny(world, path);
    if (!obj) return fail("no object at that path");
    if (!obj->activeInHierarchy()) {
        for (const Transform* t = obj->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) return fail("it is inactive ('" + t->gameObject()->Path() + "' is switched off)");
        return fail("it is inactive");
    }
    PointerHandler* handler = nullptr;
    const PointerHandler* disabled = nullptr;
    for (const auto& c : obj->components()) {
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
            // The same choice HandlerFor makes on an object, so the two can be compared further
            // down.
            if (h->enabled()) { handler = h; break; }
            if (!disabled) disabled = h;
        }
    }
    if (!handler) {
        if (disabled) return fail("its " + (disabled->typeInfo() ? disabled->typeInfo()->name : std::string("widget")) +
                                  " component is disabled");
        return fail("it has no Button, Toggle, Slider, EventTrigger or TouchButton");
    }
    std::string why;
    if (auto* s = dynamic_cast<Selectable*>(handler)) {
        if (!s->IsInteractable(&why)) return fail("it is not interactable: " + why);
    } else if (!handler->IsInteractable()) {
        GroupsAbove(obj, &why);
        return fail("it is not interactable: " + (why.empty() ? std::string("it is disabled") : why));
    }
    for (const Transform* t = obj->transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && !c->enabled())
            return fail("its canvas '" + t->gameObject()->Path() + "' is disabled");
    if (!obj->GetComponentInParent<Canvas>()) return fail("it is not under a Canvas");

    Layout(world);
    // The graphics that route to this widget; the one on the widget itself first.
    const UINode* pick = nullptr;
    const Graphic* anyGraphic = nullptr;
    for (const UINode& n : nodes_) {
        const Graphic* g = n.graphic.get();
        if (!g || HandlerFor(g) != handler) continue;
        if (!anyGraphic || g->gameObject() == obj) anyGraphic = g;
        // Takes the first touchable graphic that leads to the widget, and lets one on the widget
        // itself replace it.
        if (n.raycastable && (!pick || g->gameObject() == obj)) pick = &n;
    }
    if (!pick) {
        if (!anyGraphic) return fail("it has no visible Image or Text to touch");
        // These follow the conditions that make a node raycastable; once raycastTarget and the
        // groups are ruled out, the raycaster is what remains.
        if (!anyGraphic->raycastTarget) return fail("its graphic has raycastTarget off");
        if (!GroupsAbove(anyGraphic->gameObject()).blocksRaycasts)
            return fail("a CanvasGroup above it blocks no raycasts, so touches pass through it");
        const Canvas* c = anyGraphic->canvas();
        bool raycaster = false;
        for (const Transform* t = anyGraphic->transform(); t && !raycaster; t = t->parent())
            if (auto* r = t->gameObject()->GetComponent<GraphicRaycaster>()) raycaster = r->enabled();
        return fail("its canvas '" + (c ? c->gameObject()->Path() : std::string("?")) +
                    "' has no enabled GraphicRaycaster" + (raycaster ? " of its own" : ""));
    }
    // The mean of the corners is the centre even when the widget is rotated: (0,0), (0,40),
    // (100,40), (100,0) give (50,20).
    Vec2 at = (pick->corners[0] + pick->corners[1] + pick->corners[2] + pick->corners[3]) * 0.25f;
    Graphic* top = nullptr;
    PointerHandler* h = HandlerAt(at, &top);
    if (!top) return fail("it has no area on screen at " + Fmt(at));
    // A child graphic on top is no obstacle as long as its touches lead to the same handler.
    if (h != handler) return fail("it is covered by '" + top->gameObject()->Path() + "' at " + Fmt(at));
    if (auto* in = world.GetService<InputService>(); in && in->tap()) in->tap()->OnClick(at, world.startsPending());
    PointerDown(world, kScriptedPointer, at);
    PointerUp(world, kScriptedPointer, at);
    // Reached when a callback of the press or release moved, disabled or destroyed the widget.
    if (!clicked_) return fail("the click did not land (the widget changed during the press)");
    return true;
}

}  // namespace engine
