/*
 * Works out where every visited interface object lies on the screen and in what order the results
 * are drawn and touched. Run gathers the root canvases in hierarchy order and gives each to one
 * shared Pass, whose Walk goes from parent to child with a Ctx holding the parent's rectangle,
 * sorting canvas, raycaster state and group state. A parent has to be placed before its children,
 * because their anchors refer to its rectangle. Walk writes the results into the components and
 * appends nodes, which Run finally sorts back to front. GroupsAbove and the quad functions answer
 * questions about a single object or point outside the walk.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchPad.h"

namespace engine {

// Climbs from obj to the top, multiplying alpha on the way: 0.5 on the object and 0.5 on its
// parent give 0.25. Only the nearest group that forbids interaction is written to why, and why
// stays untouched when none does. A null obj yields the defaults.
GroupState GroupsAbove(const GameObject* obj, std::string* why) {
    GroupState s;
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        s.alpha *= g->alpha;
        if (!g->interactable && s.interactable) {
            s.interactable = false;
            if (why) *why = "the CanvasGroup on '" + t->gameObject()->Path() + "' is not interactable";
        }
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Stops only after this group's own values were counted, so the group itself still applies
        // and just those above it are ignored.
        if (g->ignoreParentGroups) break;
    }
    return s;
}

// For corners (0,0), (0,10), (10,10), (10,0), the point (5,5) gives -50 at each edge and is
// inside; (15,5) gives -150 at the first edge and +50 at the third, so it is outside. A point
// exactly on an edge gives 0 there, which counts for neither side, so the border belongs to the
// quad.
bool QuadContains(const ScreenQuad& q, Vec2 p) {
    // Inside when on the same side of all four edges (either winding).
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) ++pos;
        else if (cross < 0) ++neg;
    }
    if (pos && neg) return false;
    // A degenerate quad (zero size) contains nothing.
    Rect r = QuadBounds(q);
    // With all corners on one spot every cross product is 0, and the sign test alone would accept
    // any point.
    return r.width > 0 && r.height > 0;
}

Rect QuadBounds(const ScreenQuad& q) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vec2& v : q) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Each visited object works on its own copy, so what one sibling changes does not reach the next.
// During a visit parentMin and parentSize are overwritten with the object's own rectangle, which
// is then what its children see as the parent's.
struct Ctx {
    const Canvas* sortCanvas = nullptr;
    int sortingOrder = 0;
    int canvasIndex = 0;
    bool raycaster = false;
    Vec2 parentMin{0, 0}, parentSize{0, 0};  // parent's rectangle, relative to its pivot
    GroupState groups;
};

bool RaycasterOn(const GameObject* obj) {
    const GraphicRaycaster* r = obj->GetComponent<GraphicRaycaster>();
    return r && r->enabled();
}

// One Pass serves all root canvases, so both counters run on from canvas to canvas and the keys
// stay comparable across them.
class Pass {
public:
    Pass(Vec2 screen) : screen_(screen) {}
    std::vector<UINode> nodes;

    // A null parent means that no canvas has been met yet. Returning early for an inactive, dying
    // or switched-off object drops its whole subtree.
    void Walk(GameObject* obj, const Ctx* parent) {
        if (!obj->activeInHierarchy() || obj->destroying()) return;
        Canvas* canvas = obj->GetComponent<Canvas>();
        if (canvas && !canvas->enabled()) return;  // a switched-off canvas: neither drawn nor touched
        Ctx ctx;
        Transform* t = obj->transform();
        if (!parent) {
            if (!canvas) {
                for (Transform* c : t->children()) Walk(c->gameObject(), nullptr);
                return;
            }
            // Has to come first, as it sets the sizeInUnits read below. A 1920 x 1080 screen at
            // scale 2 gives 960 x 540 units and a parentMin of (-480, -270).
            PlaceRootCanvas(*canvas);
            ctx.sortCanvas = canvas;
            ctx.sortingOrder = canvas->sortingOrder;
            ctx.canvasIndex = canvas->drawIndex = canvasCounter_++;
            ctx.raycaster = RaycasterOn(obj);
            ctx.parentMin = -canvas->sizeInUnits * 0.5f;
            ctx.parentSize = canvas->sizeInUnits;
            if (auto* rt = obj->GetComponent<RectTransform>()) {
                // The screen decides a root canvas's rectangle, so authored layout values on it
                // are overwritten at each pass.
                rt->anchorMin = rt->anchorMax = {0, 0};
                rt->pivot = {0.5f, 0.5f};
                rt->anchoredPosition = canvas->sizeInUnits * 0.5f;
                rt->sizeDelta = canvas->sizeInUnits;
                rt->rectMin = ctx.parentMin;
                rt->rectSize = ctx.parentSize;
                rt->laidOut = true;
            }
        } else {
            ctx = *parent;
            if (canvas) {
                if (canvas->overrideSorting) {
                    ctx.sortCanvas = canvas;
                    ctx.sortingOrder = canvas->sortingOrder;
                    // At equal sortingOrder the higher index wins before hierarchy order is looked
                    // at, so everything in this nested canvas lies above the whole canvas around
                    // it, later siblings included.
                    ctx.canvasIndex = canvas->drawIndex = canvasCounter_++;
                } else {
                    canvas->drawIndex = parent->canvasIndex;
                }
                // A nested canvas without a GraphicRaycaster inherits the state from above; one
                // with a disabled raycaster turns touches off for its subtree.
                if (obj->GetComponent<GraphicRaycaster>()) ctx.raycaster = RaycasterOn(obj);
            }
            LayoutChild(obj, *parent, ctx);
        }
        ApplyGroup(obj, ctx.groups);

        Vec2 rmin = ctx.parentMin, rsize = ctx.parentSize;
        // Corners reads the world matrix, so it must follow the placement above, which may have
        // moved the Transform.
        ScreenQuad quad = Corners(*t, rmin, rsize);
        if (auto* rt = obj->GetComponent<RectTransform>()) {
            rt->screenCorners = quad;
            rt->screenRect = QuadBounds(quad);
        }
        for (const auto& comp : obj->components()) {
            if (auto* g = dynamic_cast<Graphic*>(comp.get())) {
                if (!g->enabled()) continue;
                g->screenCorners = quad;
                g->screenRect = QuadBounds(quad);
                g->groupAlpha = ctx.groups.alpha;
                g->pixelsPerUnit = std::abs(t->lossyScale().y);
                g->sortingOrder = ctx.sortingOrder;
                g->visible = true;
                UINode n;
                n.graphic = g;
                // order_ grows as the walk descends, so within one canvas a child lies above its
                // parent and a later sibling above an earlier one.
                n.key = {ctx.sortingOrder, ctx.canvasIndex, order_++};
                n.sortCanvas = ctx.sortCanvas->id();
                n.corners = quad;
                // Alpha plays no part here: a fully faded graphic still takes touches unless a
                // group or its raycastTarget prevents it.
                n.raycastable = g->raycastTarget && ctx.groups.blocksRaycasts && ctx.raycaster;
                nodes.push_back(n);
            } else if (auto* p = dynamic_cast<TouchPad*>(comp.get())) {
                if (!p->enabled()) continue;
                UINode n;
                n.pad = p;
                n.key = {ctx.sortingOrder, ctx.canvasIndex, order_++};
                n.sortCanvas = ctx.sortCanvas->id();
                n.corners = quad;
                n.raycastable = ctx.groups.blocksRaycasts && ctx.raycaster;
                nodes.push_back(n);
            }
        }
        // Children lay out inside this object's rectangle.
        ctx.parentMin = rmin;
        ctx.parentSize = rsize;
        for (Transform* c : t->children()) Walk(c->gameObject(), &ctx);
    }

private:
    // Centres the canvas on the screen with no rotation, in a world where one unit is one pixel.
    void PlaceRootCanvas(Canvas& canvas) {
        float s = canvas.ComputeScale(screen_);
        canvas.pixelsPerUnit = s;
        canvas.sizeInUnits = screen_ / s;
        Transform* t = canvas.transform();
        Vec3 want{screen_.x * 0.5f, screen_.y * 0.5f, 0};
        if (t->position() != want) t->setPosition(want);
        if (t->rotation() != Quat{1, 0, 0, 0}) t->setRotation(Quat{1, 0, 0, 0});
        Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // Divides out the scale of the objects above so that the world scale comes out as s: for s
        // = 2 under a parent scaled by 4 the local scale is 0.5. A zero parent scale cannot be
        // divided out, and the plain value is used.
        Vec3 local{div(s, parentScale.x), div(s, parentScale.y), div(1, parentScale.z)};
        if (t->localScale() != local) t->setLocalScale(local);
    }

    // Sets this object's rectangle (relative to its pivot) in ctx.parentMin/parentSize and its
    // transform's localPosition from its RectTransform.
    static void LayoutChild(GameObject* obj, const Ctx& parent, Ctx& ctx) {
        Transform* t = obj->transform();
        RectTransform* rt = obj->GetComponent<RectTransform>();
        if (!rt) {
            // No layout of its own: it covers its parent's rectangle.
            Vec3 lp = t->localPosition();
            // The same rectangle seen from this object's own origin: a parent minimum of (-50,-50)
            // and a local position of (10,0) give (-60,-50).
            ctx.parentMin = parent.parentMin - Vec2{lp.x, lp.y};
            ctx.parentSize = parent.parentSize;
            return;
        }
        // Example: a 200 x 100 parent starting at (-100,-50), anchors (0,0) to (1,1), a centred
        // pivot and sizeDelta (-20,-20) give the reference point (0,0), the size 180 x 80 and
        // rectMin (-90,-40).
        Vec2 amin = parent.parentMin + rt->anchorMin * parent.parentSize;
        Vec2 amax = parent.parentMin + rt->anchorMax * parent.parentSize;
        Vec2 anchorRef = amin + (amax - amin) * rt->pivot;
        rt->PlacePivot(anchorRef);
        Vec2 size = (amax - amin) + rt->sizeDelta;
        rt->rectSize = size;
        rt->rectMin = -rt->pivot * size;
        ctx.parentMin = rt->rectMin;
        ctx.parentSize = size;
    }

    static void ApplyGroup(GameObject* obj, GroupState& s) {
        const CanvasGroup* g = obj->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) return;
        // Going downwards, ignoring the groups above means dropping what was inherited before this
        // group's own values are applied.
        if (g->ignoreParentGroups) s = GroupState{};
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }

    // Corners run from bottom left over top left and top right to bottom right, as seen in the
    // object's own space. World y points up and screen y down, so on a 1080 pixel high screen a
    // world y of 1000 becomes 80.
    ScreenQuad Corners(const Transform& t, Vec2 rmin, Vec2 rsize) const {
        Vec2 rmax = rmin + rsize;
        const Vec2 local[4] = {{rmin.x, rmin.y}, {rmin.x, rmax.y}, {rmax.x, rmax.y}, {rmax.x, rmin.y}};
        ScreenQuad q;
        Mat4 m = t.localToWorld();
        for (int i = 0; i < 4; ++i) {
            Vec4 w = m * Vec4{local[i].x, local[i].y, 0, 1};
            q[i] = {w.x, screen_.y - w.y};
        }
        return q;
    }

    Vec2 screen_;
    int canvasCounter_ = 0;
    int order_ = 0;
};

}  // namespace

std::vector<UINode> UILayout::Run(World& world, Vec2 screen) {
    // The root canvases (no canvas above them), in the order a walk of every scene's hierarchy
    // would meet them: scene, then sibling index at each level down. A nested canvas is laid out
    // by its root's walk.
    struct Root {
        // Position as a path, compared element by element: sibling 1 under root 2 of scene 0
        // becomes {0, 2, 1}. The climb collects it from the inside out, hence the reversal below.
        std::vector<size_t> order;
        GameObject* obj;
    };
    std::vector<Root> roots;
    const auto& scenes = world.scenes();
    for (Canvas* canvas : Canvas::All()) {
        GameObject* obj = canvas->gameObject();
        if (!obj || &obj->world() != &world || !obj->activeInHierarchy()) continue;
        Root r{{}, obj};
        bool nested = false;
        for (Transform* t = obj->transform(); t; t = t->parent()) {
            // A disabled canvas above counts too, so a canvas inside a switched-off one stays
            // hidden and does not become a root.
            if (t != obj->transform() && t->gameObject()->GetComponent<Canvas>()) {
                nested = true;
                break;
            }
            r.order.push_back(t->GetSiblingIndex());
        }
        if (nested) continue;
        auto scene = std::find_if(scenes.begin(), scenes.end(), [&](const SceneInfo& s) { return s.handle == obj->scene(); });
        if (scene == scenes.end()) continue;  // not placed in a scene: a walk of the scenes would not find it
        r.order.push_back(static_cast<size_t>(scene - scenes.begin()));
        std::reverse(r.order.begin(), r.order.end());
        roots.push_back(std::move(r));
    }
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.order < b.order; });

    Pass pass(screen);
    for (const Root& r : roots) {
        // A destroyed object above the canvas hides it, as the walk from the scene root did.
        bool gone = false;
        // Walk tests for destruction only from the canvas downwards, so the objects above it are
        // checked here.
        for (Transform* t = r.obj->transform()->parent(); t && !gone; t = t->parent()) gone = t->gameObject()->destroying();
        if (!gone) pass.Walk(r.obj, nullptr);
    }
    std::stable_sort(pass.nodes.begin(), pass.nodes.end(),
                     [](const UINode& a, const UINode& b) { return a.key < b.key; });
    // The nodes are a member of pass, which a plain return would copy.
    return std::move(pass.nodes);
}

}  // namespace engine
