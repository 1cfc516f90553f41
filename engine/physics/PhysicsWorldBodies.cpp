// PhysicsWorld's body bookkeeping: Box2D bodies and fixtures for the components, and the
// transforms carried into the world before each step.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Box2D cannot make a shape of zero size; smaller sizes are clamped to this.
constexpr float kMinExtent = 0.001f;
// Hull points closer than this are merged (Box2D welds below half a linear slop).
constexpr float kWeldDistance = 0.005f;
constexpr float kPoseEpsilon = 1e-6f;

// Shortest signed turn from b to a, in radians: 359 and 1 degrees differ by -2 degrees, not 358.
float AngleDelta(float a, float b) {
    return std::remainder(a - b, 2 * kPi);
}

// Joins the boxes of all shapes at the body's present pose, computed afresh because the broad
// phase's own boxes carry a margin. A body without fixtures leaves `any` false.
b2AABB FixturesBox(b2Body* body, bool& any) {
    // b2AABB's constructor leaves it unset; the box is only read when `any` comes back true.
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    any = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, body->GetTransform(), i);
            if (any)
                box.Combine(a);
            else
                box = a;
            any = true;
        }
    return box;
}

// The nearest enabled body on the collider's object or above it.
Rigidbody2D* FindBody(const Collider2D& c) {
    // Starts at the collider's own object, so a body there wins over one on a parent. Disabled and
    // dying bodies are passed over, which lets RemoveBody hand colliders further up.
    for (const SceneObject* o = &c.Object(); o; o = o->Parent())
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (rb->Enabled() && !rb->IsDestroying()) return rb;
    return nullptr;
}

} // namespace

// Query callback of WakeAround, run per fixture, so a held body with several can be queued more
// than once. Held bodies rest as static and are only queued here; moving types are woken at once.
// Returning true keeps the query going.
bool PhysicsWorld::Impl::ReportFixture(b2Fixture* f) {
    b2Body* b = f->GetBody();
    if (Rigidbody2D* rb = PhysicsGlue::BodyOf(b); rb && rb->m_held) owner.m_toRelease.push_back(rb);
    if (b->GetType() != b2_staticBody) {
        b->SetAwake(true);
        if (Rigidbody2D* rb = PhysicsGlue::BodyOf(b)) owner.MarkAwake(*rb);
    }
    return true;
}

// Wakes what lies near the body's present shapes. When a static body moves, it has to run both
// before and after, to reach the neighbours at the old place and the new.
void PhysicsWorld::Impl::WakeAround(b2Body* body) {
    owner.Edited();
    bool any = false;
    b2AABB box = FixturesBox(body, any);
    if (any) world.QueryAABB(this, box);
    // Bodies cannot be changed during a Box2D step, so the queue then waits until it is over.
    if (!world.IsLocked()) owner.ReleaseQueued();
}

// The flag keeps a body in the list at most once; a listed body also keeps MustStep true.
void PhysicsWorld::MarkAwake(Rigidbody2D& body) {
    if (body.m_awakeListed || !body.m_b2) return;
    Edited();
    body.m_awakeListed = true;
    m_awake.push_back(&body);
}

// Creates the Box2D body from the component's settings and the transform's pose, unless there is
// one. Angles are degrees on the engine side and radians in Box2D.
void PhysicsWorld::EnsureBody(Rigidbody2D& rb) {
    if (rb.m_b2) return;
    Edited();
    Transform& t = rb.GetTransform();
    Vec3 p = t.Position();
    b2BodyDef d;
    d.type = rb.m_bodyType == Rigidbody2D::BodyType::Dynamic     ? b2_dynamicBody
             : rb.m_bodyType == Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody
                                                                 : b2_staticBody;
    d.position.Set(p.x, p.y);
    d.angle = t.Rotation() * kDegToRad;
    d.linearVelocity.Set(rb.m_velocity.x, rb.m_velocity.y);
    d.angularVelocity = rb.m_angularVelocity * kDegToRad;
    d.linearDamping = rb.m_linearDrag;
    d.angularDamping = rb.m_angularDrag;
    d.gravityScale = rb.m_gravityScale;
    d.fixedRotation = rb.m_freezeRotation;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.m_b2 = m_impl->world.CreateBody(&d);
    rb.m_version = t.Version();
    rb.m_layer = rb.Object().Layer();
    rb.m_index = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&rb);
    MarkAwake(rb);
    ApplyMass(rb);
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    EnsureBody(rb);
    // Colliders already in the world that now belong to this body move onto it.
    for (Collider2D* c : rb.Object().GetComponentsInChildren<Collider2D>())
        if (c->m_inWorld && c->m_body != &rb && FindBody(*c) == &rb) {
            // A Box2D fixture cannot change its body, so the collider is taken out and built again
            // on the new one.
            RemoveCollider(*c);
            AddCollider(*c);
        }
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.m_b2) return;
    Edited();
    // What rested on it, or beside it, while held loses its support.
    ReleaseAround(rb.m_b2);
    ForgetDeep(rb);
    if (rb.m_held) {
        rb.m_held = false;
        --m_heldCount;
    }
    // Kept on the component, because EnsureBody starts a later body with these velocities.
    rb.m_velocity = PhysicsGlue::ToVec(rb.m_b2->GetLinearVelocity());
    rb.m_angularVelocity = rb.m_b2->GetAngularVelocity() * kRadToDeg;
    std::vector<Collider2D*> carried = std::move(rb.m_colliders);
    rb.m_colliders.clear();
    for (Collider2D* c : carried) {
        // Fixtures go before the body: DestroyBody would free them and leave the colliders holding
        // dead pointers.
        DestroyFixtures(*c);
        c->m_body = nullptr;
        c->m_inWorld = false;
        DropLoose(*c);
    }
    m_impl->world.DestroyBody(rb.m_b2);
    // Cleared before the colliders are re-added: if FindBody picks this component again,
    // EnsureBody must see that a new body is needed.
    rb.m_b2 = nullptr;
    // The last entry fills the gap and learns its new index: taking out 1 of 0 to 3 puts entry 3
    // at 1. If this body is last, it overwrites itself and is popped.
    m_bodies[rb.m_index] = m_bodies.back();
    m_bodies[rb.m_index]->m_index = rb.m_index;
    m_bodies.pop_back();
    rb.m_index = -1;
    if (rb.m_awakeListed) {
        std::erase(m_awake, &rb);
        rb.m_awakeListed = false;
    }
    // What the body carried falls to the next body up, or becomes static.
    for (Collider2D* c : carried)
        if (c->IsActiveAndEnabled()) AddCollider(*c);
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.m_inWorld) return;
    Edited();
    // Noted before anything here can queue a release, so BuildFixtures can tell this change's
    // entries from older ones.
    const size_t queued = m_toRelease.size();
    c.m_inWorld = true;
    Transform& t = c.GetTransform();
    c.m_version = t.Version();
    c.m_layer = c.Object().Layer();
    Rigidbody2D* rb = FindBody(c);
    if (rb) {
        EnsureBody(*rb);
        c.m_body = rb;
        rb->m_colliders.push_back(&c);
    } else {
        b2BodyDef d;
        d.type = b2_staticBody;
        Vec3 p = t.Position();
        d.position.Set(p.x, p.y);
        d.angle = t.Rotation() * kDegToRad;
        c.m_staticBody = m_impl->world.CreateBody(&d);
    }
    // A collider on its body's own object is covered by the body's check in SyncTransforms. One on
    // a child object can move against the body, and a static one has no Rigidbody2D, so both need
    // their own check.
    if (!rb || &rb->Object() != &c.Object()) {
        c.m_looseIndex = static_cast<int>(m_loose.size());
        m_loose.push_back(&c);
    }
    BuildFixtures(c, queued);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (!c.m_inWorld) return;
    Edited();
    c.m_inWorld = false;
    if (c.m_staticBody) {
        // Neighbours are found through the shapes, so they must be woken before the fixtures go.
        m_impl->WakeAround(c.m_staticBody);
        DestroyFixtures(c);
        m_impl->world.DestroyBody(c.m_staticBody);
        c.m_staticBody = nullptr;
    } else {
        if (Rigidbody2D* rb = c.m_body; rb && rb->m_b2) {
            ReleaseAround(rb->m_b2);
            // A held body is static to Box2D, and ApplyMass below passes over bodies that are not
            // dynamic.
            Release(*rb);
        }
        DestroyFixtures(c);
        if (Rigidbody2D* rb = c.m_body) {
            std::erase(rb->m_colliders, &c);
            ApplyMass(*rb);
            rb->m_b2->SetAwake(true);
            MarkAwake(*rb);
        }
    }
    c.m_body = nullptr;
    DropLoose(c);
}

// Swaps the last loose collider into the gap, so the order of m_loose changes; SyncTransforms must
// not cause this while it walks the list.
void PhysicsWorld::DropLoose(Collider2D& c) {
    if (c.m_looseIndex < 0) return;
    m_loose[c.m_looseIndex] = m_loose.back();
    m_loose[c.m_looseIndex]->m_looseIndex = c.m_looseIndex;
    m_loose.pop_back();
    c.m_looseIndex = -1;
}

// Makes the fixtures anew on the same body. It does not look for another body; that takes
// RemoveCollider and AddCollider.
void PhysicsWorld::RebuildCollider(Collider2D& c) {
    if (!c.m_inWorld) return;
    // Held bodies that rested on or beside the old shape lose what held them.
    const size_t queued = m_toRelease.size();
    ReleaseAround(c.m_staticBody ? c.m_staticBody : (c.m_body ? c.m_body->m_b2 : nullptr));
    DestroyFixtures(c);
    BuildFixtures(c, queued);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    Edited();
    for (b2Fixture* f : c.m_fixtures)
        f->GetBody()->DestroyFixture(f);
    c.m_fixtures.clear();
    c.m_hull.clear();
}

// Turns the collider's shape into fixtures in the body's frame, with scale and offset worked into
// the geometry. The old fixtures must be gone already, or they would stay beside the new ones.
void PhysicsWorld::BuildFixtures(Collider2D& c, size_t queued) {
    Edited();
    b2Body* body = c.m_staticBody ? c.m_staticBody : (c.m_body ? c.m_body->m_b2 : nullptr);
    if (!body) return;
    Transform& t = c.GetTransform();
    // A static body is placed at the transform. A carried collider leaves its body where it is and
    // gets its pose through the geometry.
    if (c.m_staticBody) {
        Vec3 p = t.Position();
        body->SetTransform(b2Vec2(p.x, p.y), t.Rotation() * kDegToRad);
    }
    const b2Transform xf = body->GetTransform();
    // Local to world, then back through the body's pose: with the body at (10, 0), unrotated, and
    // its object scaled by 2, local (1, 0) is world (12, 0) and ends as (2, 0).
    auto toBody = [&](Vec2 local) {
        Vec2 w = t.TransformPoint(local);
        return b2MulT(xf, b2Vec2(w.x, w.y));
    };
    const Vec3 s = t.LossyScale();
    // SyncTransforms compares against this scale and the relative pose below to see when a rebuild
    // is due.
    c.m_scale = s;
    b2Vec2 rel = b2MulT(xf, b2Vec2(t.Position().x, t.Position().y));
    c.m_relPosition = PhysicsGlue::ToVec(rel);
    c.m_relRotation = t.Rotation() - body->GetAngle() * kRadToDeg;

    b2FixtureDef fd;
    fd.friction = c.m_friction;
    fd.restitution = c.m_bounciness;
    fd.density = c.m_density;
    fd.isSensor = c.m_isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.m_hull.clear();
    // CreateFixture copies the shape, so one on the stack will do. The hull is read back from the
    // fixture, as Box2D may reorder the points it is given.
    auto add = [&](const b2Shape& shape) {
        fd.shape = &shape;
        b2Fixture* f = body->CreateFixture(&fd);
        c.m_fixtures.push_back(f);
        if (f->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int32 i = 0; i < poly->m_count; ++i)
                c.m_hull.push_back(PhysicsGlue::ToVec(poly->m_vertices[i]));
        }
    };
    c.m_exactShape = false;
    // Takes half sizes. A side below the minimum is widened, for example 0.0004 to 0.001, and the
    // shape then no longer counts as exact.
    auto addBox = [&](Vec2 half, b2Vec2 centre, float angle) {
        c.m_exactShape = half.x >= kMinExtent && half.y >= kMinExtent;
        b2PolygonShape box;
        box.SetAsBox(std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), centre, angle);
        add(box);
    };

    switch (c.GetShape()) {
    case Collider2D::Shape::Circle: {
        b2CircleShape circle;
        circle.m_p = toBody(c.m_offset);
        // A Box2D circle cannot become an ellipse, so the larger scale counts: radius 0.5 under
        // scale (2, -3) gives 1.5.
        circle.m_radius = std::max(c.LocalRadius() * std::max(std::fabs(s.x), std::fabs(s.y)), kMinExtent);
        add(circle);
        break;
    }
    case Collider2D::Shape::Box: {
        Vec2 size = static_cast<BoxCollider2D&>(c).Size();
        // A mirroring scale would give negative sizes, hence the absolute values. The angle is
        // relative to the body.
        addBox({std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f}, toBody(c.m_offset),
               t.Rotation() * kDegToRad - body->GetAngle());
        break;
    }
    case Collider2D::Shape::Polygon: {
        std::vector<Vec2> local = c.LocalOutline();
        if (local.size() < 3 || !ShapeGeometry::IsConvex(local)) {
            if (!c.m_warned)
                Log::Warn("PolygonCollider2D on \"" + c.Object().Name() +
                          (local.size() < 3 ? "\": fewer than 3 points" : "\": outline is not convex") +
                          ", using its convex hull");
            c.m_warned = true;
        }
        std::vector<Vec2> pts;
        pts.reserve(local.size());
        for (Vec2 p : local)
            pts.push_back(PhysicsGlue::ToVec(toBody(c.m_offset + p)));
        const std::vector<Vec2> hull = ShapeGeometry::ConvexHull(pts);
        std::vector<Vec2> welded = ShapeGeometry::Weld(hull, kWeldDistance);
        if (welded.size() < 3 || std::fabs(ShapeGeometry::Area(welded)) < kWeldDistance * kWeldDistance) {
            // Too small for Box2D: a tiny box where the shape is.
            Vec2 lo = pts.empty() ? PhysicsGlue::ToVec(toBody(c.m_offset)) : pts[0], hi = lo;
            // Without any points lo and hi are both the offset, the half size is zero and addBox
            // makes it the minimum box.
            for (Vec2 p : pts) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            Vec2 mid = (lo + hi) * 0.5f;
            addBox((hi - lo) * 0.5f, b2Vec2(mid.x, mid.y), 0);
            c.m_exactShape = false;
            break;
        }
        // Compared with the hull, not the outline: leaving out points inside the hull keeps the
        // bounding box as it was, while welding can change it.
        c.m_exactShape = welded.size() == hull.size();
        // One Box2D polygon holds at most b2_maxPolygonVertices points: split larger hulls into a fan.
        for (auto [start, end] : ShapeGeometry::FanPieces(welded.size(), b2_maxPolygonVertices)) {
            b2Vec2 v[b2_maxPolygonVertices];
            int32 count = 0;
            // Each piece begins with point 0 and adds start to end, both included: start 1 and end
            // 7 give eight vertices.
            v[count++].Set(welded[0].x, welded[0].y);
            for (size_t i = start; i <= end; ++i)
                v[count++].Set(welded[i].x, welded[i].y);
            b2PolygonShape poly;
            poly.Set(v, count);
            add(poly);
        }
        break;
    }
    }

    ReleaseReshaped(body, queued);
    if (c.m_staticBody) {
        m_impl->WakeAround(body);
    } else if (c.m_body) {
        ApplyMass(*c.m_body);
        body->SetAwake(true);
        MarkAwake(*c.m_body);
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    Edited();
    b2Body* b = rb.m_b2;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    // The mass ResetMassData worked out from the densities stands, unless automatic mass is off
    // and a positive one is set.
    if (rb.m_useAutoMass || rb.m_mass <= 0) return;
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0 && b->GetFixtureList()) {
        // Inertia grows in step with mass for the same shape: mass 2 and inertia 0.5 brought to
        // mass 6 give 1.5. The ratio needs the old mass, so this precedes the overwrite.
        md.I *= rb.m_mass / md.mass;
        md.mass = rb.m_mass;
        b->SetMassData(&md);
    } else {
        md.mass = rb.m_mass;
        b->SetMassData(&md);
    }
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rb) {
    Edited();
    b2Body* b = rb.m_b2;
    if (!b) return;
    // While held, the Box2D type is static whatever the component says, so the body comes back
    // before the types are compared.
    Release(rb);
    b2BodyType type = rb.m_bodyType == Rigidbody2D::BodyType::Dynamic     ? b2_dynamicBody
                      : rb.m_bodyType == Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody
                                                                          : b2_staticBody;
    if (b->GetType() != type) b->SetType(type);
    b->SetGravityScale(rb.m_gravityScale);
    b->SetLinearDamping(rb.m_linearDrag);
    b->SetAngularDamping(rb.m_angularDrag);
    b->SetFixedRotation(rb.m_freezeRotation);
    // SetType and SetFixedRotation can recompute the mass from densities, so a mass set by hand is
    // applied after them.
    ApplyMass(rb);
    if (type != b2_staticBody) {
        b->SetAwake(true);
        MarkAwake(rb);
    }
}

void PhysicsWorld::SyncTransforms() {
    // A settled scene costs nothing here: the whole walk waits for some transform or layer to change.
    if (Transform::AnyChange() == m_seenChange && SceneObject::AnyLayerChange() == m_seenLayerChange) return;
    m_seenLayerChange = SceneObject::AnyLayerChange();
    for (Rigidbody2D* rb : m_bodies) {
        Transform& t = rb->GetTransform();
        const unsigned v = t.Version();
        if (v != rb->m_version) {
            rb->m_version = v;
            b2Body* b = rb->m_b2;
            const Vec3 p = t.Position();
            const float angle = t.Rotation() * kDegToRad;
            const b2Vec2& bp = b->GetPosition();
            // A new version need not mean a new pose, as a scale change raises it too. Only a real
            // difference moves and wakes the body.
            if (std::fabs(p.x - bp.x) > kPoseEpsilon || std::fabs(p.y - bp.y) > kPoseEpsilon ||
                std::fabs(AngleDelta(angle, b->GetAngle())) > kPoseEpsilon) {
                Edited();
                ReleaseMoved(*rb); // back into the solver, with what rested on it
                if (b->GetType() == b2_staticBody) m_impl->WakeAround(b);
                b->SetTransform(b2Vec2(p.x, p.y), angle);
                if (b->GetType() == b2_staticBody) {
                    m_impl->WakeAround(b);
                } else {
                    b->SetAwake(true);
                    MarkAwake(*rb);
                }
            }
            const Vec3 s = t.LossyScale();
            for (size_t i = 0; i < rb->m_colliders.size(); ++i) {
                Collider2D* c = rb->m_colliders[i];
                if (&c->Object() == &rb->Object() && !(c->m_scale == s)) RebuildCollider(*c);
            }
        }
        const int layer = rb->Object().Layer();
        if (layer != rb->m_layer) {
            Edited();
            rb->m_layer = layer;
            for (Collider2D* c : rb->m_colliders)
                if (&c->Object() == &rb->Object()) {
                    c->m_layer = layer;
                    for (b2Fixture* f : c->m_fixtures)
                        f->Refilter();
                }
        }
    }

    // Colliders to re-home are gathered first: removing and adding them reorders m_loose, which is
    // being walked.
    auto& moved = m_impl->moved;
    moved.clear();
    for (Collider2D* c : m_loose) {
        Transform& t = c->GetTransform();
        const unsigned v = t.Version();
        if (v != c->m_version) {
            c->m_version = v;
            if (FindBody(*c) != c->m_body) {
                moved.push_back(c); // re-parented onto or off a body
            } else if (c->m_staticBody) {
                b2Body* b = c->m_staticBody;
                const Vec3 p = t.Position();
                const float angle = t.Rotation() * kDegToRad;
                // Scale comes first because the rebuild also places the static body and wakes the
                // neighbours there, so no separate move is needed.
                if (!(t.LossyScale() == c->m_scale)) {
                    m_impl->WakeAround(b);
                    RebuildCollider(*c);
                } else if (std::fabs(p.x - b->GetPosition().x) > kPoseEpsilon ||
                           std::fabs(p.y - b->GetPosition().y) > kPoseEpsilon ||
                           std::fabs(AngleDelta(angle, b->GetAngle())) > kPoseEpsilon) {
                    m_impl->WakeAround(b);
                    b->SetTransform(b2Vec2(p.x, p.y), angle);
                    m_impl->WakeAround(b);
                }
            } else if (c->m_body) {
                // Only the pose relative to the body matters: if the body goes from (0, 0) to (5,
                // 0) and the child from (1, 0) to (6, 0), it stays (1, 0) and nothing is rebuilt.
                // The wider tolerance leaves room for rounding in the conversion.
                const b2Transform& xf = c->m_body->m_b2->GetTransform();
                const Vec3 p = t.Position();
                Vec2 rel = PhysicsGlue::ToVec(b2MulT(xf, b2Vec2(p.x, p.y)));
                float relRot = t.Rotation() - c->m_body->m_b2->GetAngle() * kRadToDeg;
                if (!(t.LossyScale() == c->m_scale) ||
                    (rel - c->m_relPosition).Length() > kPoseEpsilon * 10 ||
                    std::fabs(AngleDelta(relRot * kDegToRad, c->m_relRotation * kDegToRad)) >
                        kPoseEpsilon * 10)
                    RebuildCollider(*c);
            }
        }
        const int layer = c->Object().Layer();
        if (layer != c->m_layer) {
            Edited();
            c->m_layer = layer;
            for (b2Fixture* f : c->m_fixtures)
                f->Refilter();
        }
    }
    // AddCollider looks for the carrying body afresh, or makes a static one if there is none.
    for (Collider2D* c : moved) {
        RemoveCollider(*c);
        AddCollider(*c);
    }
    m_seenChange = Transform::AnyChange();
}

} // namespace eng
