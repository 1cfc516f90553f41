/*
 * Turns JSON templates and scenes into live object trees in two phases. Inside a BuildScope,
 * BuildTree creates objects recursively, fills their components and gathers references in the
 * FieldContext, and Finish binds those or discards the tree. Release then clears the pending
 * marks, and once the build scope has closed, RefreshTree runs under a CreateScope to start the
 * creation hooks. Errors travel through ctx.error, which keeps the first message, and jsonPath,
 * which is restored only on success and so still points at the faulty spot when the line is
 * logged.
 */
#include "engine/core/TemplateLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Resources.h"

namespace eng {

namespace {

constexpr int kMaxDepth = 32; // guards against templates that include themselves

// Building holds back every creation hook until the whole tree and its references exist.
struct BuildScope {
    BuildScope() { Engine::Get().BeginBuild(); }
    ~BuildScope() { Engine::Get().EndBuild(); }
};

// The creation hooks of a whole scene or template; steps waiting for them run at its end.
struct CreateScope {
    CreateScope() { Engine::Get().BeginCreate(); }
    ~CreateScope() { Engine::Get().EndCreate(); }
};

bool ReadTransform(const Value& v, SceneObject& o, FieldContext& ctx) {
    if (!v.IsObject()) return ctx.Fail("expected an object");
    const std::string base = ctx.jsonPath;
    Transform& t = o.GetTransform();
    for (const auto& [key, value] : v.Members()) {
        ctx.jsonPath = base + "." + key;
        if (key == "position") {
            Vec3 p;
            if (!ReadField(value, p, ctx)) return false;
            t.SetLocalPosition(p);
        } else if (key == "rotation") {
            float r = 0;
            if (!ReadField(value, r, ctx)) return false;
            t.SetLocalRotation(r);
        } else if (key == "scale") {
            Vec3 s{1, 1, 1};
            // A single number scales all axes, so 2 means (2, 2, 2). A two-part list gets z = 1,
            // so [2, 3] means (2, 3, 1).
            if (value.IsNumber())
                s = {value.AsFloat(), value.AsFloat(), value.AsFloat()};
            else if (!ReadField(value, s, ctx))
                return false;
            else if (value.Size() == 2)
                s.z = 1;
            t.SetLocalScale(s);
        } else {
            return ctx.Fail("unknown transform field \"" + key + "\"");
        }
    }
    ctx.jsonPath = base;
    return true;
}

bool AddComponentFrom(const Value& v, SceneObject& o, FieldContext& ctx,
                      const std::string& typeOverride = "") {
    if (!v.IsObject()) return ctx.Fail("expected a component object");
    const std::string& type = typeOverride.empty() ? v["type"].AsString() : typeOverride;
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) return ctx.Fail("unknown component type \"" + type + "\"");
    // The component joins the object before its fields are read, so a failed read leaves it there
    // and relies on the caller to discard the whole tree.
    Component* c = o.AddComponent(info->create());
    if (v.Has("enabled") && !v["enabled"].AsBool(true)) c->SetEnabled(false);
    return info->applyFields(*c, v, ctx);
}

// Only the failed tree goes, with the frame's other destructions at its end: a template may be
// loaded from inside a behaviour, while the frame still runs over everything else queued.
void DiscardTree(SceneObject* root) {
    if (root) Engine::Get().Destroy(root);
}

} // namespace

// A language or look variant of a template changes fields of objects it instantiated:
// {"Path/To/Object": {"active": bool, "rect": {...}, "ComponentType": {fields...}}}; "." is the root.
bool TemplateLoader::ApplyOverrides(const Value& v, SceneObject& root, FieldContext& ctx) {
    if (!v.IsObject()) return ctx.Fail("expected an object of object paths");
    const std::string base = ctx.jsonPath;
    for (const auto& [path, entry] : v.Members()) {
        ctx.jsonPath = base + "." + path;
        SceneObject* target = path == "." ? &root : root.Find(path);
        // Find("") returns the object it is called on, so an empty path would silently mean the
        // root; only "." may name it.
        if (!target || (target == &root && path != "."))
            return ctx.Fail("override \"" + path + "\" names nothing in the template");
        if (!entry.IsObject()) return ctx.Fail("expected an object");
        for (const auto& [key, fields] : entry.Members()) {
            ctx.jsonPath = base + "." + path + "." + key;
            if (key == "active") {
                bool active = true;
                if (!ReadField(fields, active, ctx)) return false;
                // Set directly because SetActive would call RefreshTree in the middle of the
                // build.
                target->m_active = active;
                continue;
            }
            const TypeInfo* info = TypeRegistry::Find(key == "rect" ? std::string("RectTransform") : key);
            if (!info) return ctx.Fail("unknown component type \"" + key + "\"");
            Component* c = nullptr;
            // The first component whose type name matches takes the fields; an override cannot
            // reach later ones of the same type.
            for (size_t i = 0; i < target->ComponentCount() && !c; ++i)
                if (target->ComponentAt(i)->TypeName() == info->name) c = target->ComponentAt(i);
            if (!c) return ctx.Fail("\"" + path + "\" has no " + info->name);
            if (!info->applyFields(*c, fields, ctx)) return false;
        }
    }
    ctx.jsonPath = base;
    return true;
}

// On failure this may still return the half-built object, so that Finish can destroy it; callers
// must test ctx.error, not the pointer. Null comes back when nothing was created.
SceneObject* TemplateLoader::BuildTree(const Value& v, FieldContext& ctx, SceneObject* parent, int depth) {
    if (!v.IsObject()) {
        ctx.Fail("expected an object");
        return nullptr;
    }
    // The root has depth 0, and a child or a nested template adds one, so level 32 still builds
    // and 33 fails.
    if (depth > kMaxDepth) {
        ctx.Fail("templates nested too deep");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    const std::string base = ctx.jsonPath;

    SceneObject* o = nullptr;
    if (v.Has("template")) {
        // A nested template resolves its own references against its own root.
        const std::string& path = v["template"].AsString();
        std::string error;
        const Value* inner = Resources::LoadJson(path, error);
        if (!inner) {
            ctx.jsonPath = base + ".template";
            ctx.Fail("template \"" + path + "\": " + error);
            return nullptr;
        }
        // The inner template gets a fresh context, so its paths start at "$" in its own file and
        // its references stay out of the outer list.
        FieldContext innerCtx;
        innerCtx.file = path;
        innerCtx.jsonPath = "$";
        // The nested root stands in for this node itself, directly under parent; no wrapper object
        // is added, and the members below then modify it.
        o = BuildTree(*inner, innerCtx, parent, depth + 1);
        // Binding happens before the outer members are applied, so inner paths are looked up in
        // the tree as the template's own file describes it, without children added by the outer
        // node.
        if (o && innerCtx.error.empty())
            for (auto& [r, where] : innerCtx.refs)
                if (!r->Resolve(*o)) {
                    innerCtx.jsonPath = where;
                    innerCtx.Fail("reference \"" + r->Path() + "\" names nothing in the template");
                    break;
                }
        if (!innerCtx.error.empty()) {
            ctx.jsonPath = base + ".template";
            // Each level wraps the message of the one inside, for example "in b.json: $.children:
            // expected a list".
            ctx.Fail("in " + innerCtx.file + ": " + innerCtx.jsonPath + ": " + innerCtx.error);
            return o;
        }
    } else {
        o = engine.CreateObject(v.Has("name") ? v["name"].AsString() : "Object", parent);
    }

    // Members are applied in the order they are iterated, so overrides find only what is in the
    // tree by then.
    for (const auto& [key, value] : v.Members()) {
        ctx.jsonPath = base + "." + key;
        if (key == "template" || key == "name") {
            // A plain object got its name at creation; only a nested template's root still has to
            // be renamed.
            if (key == "name" && v.Has("template")) o->SetName(value.AsString());
        } else if (key == "overrides") {
            if (!v.Has("template")) {
                ctx.Fail("overrides need a template");
                return o;
            }
            if (!ApplyOverrides(value, *o, ctx)) return o;
        } else if (key == "layer") {
            int layer = 0;
            if (!ReadField(value, layer, ctx)) return o;
            o->SetLayer(layer);
        } else if (key == "active") {
            bool active = true;
            if (!ReadField(value, active, ctx)) return o;
            o->m_active = active; // no hooks yet: the tree is still being built
        } else if (key == "transform") {
            if (!ReadTransform(value, *o, ctx)) return o;
        } else if (key == "rect") {
            if (!AddComponentFrom(value, *o, ctx, "RectTransform")) return o;
        } else if (key == "components") {
            if (!value.IsArray()) {
                ctx.Fail("expected a list");
                return o;
            }
            for (size_t i = 0; i < value.Size(); ++i) {
                ctx.jsonPath = base + ".components[" + std::to_string(i) + "]";
                if (!AddComponentFrom(value[i], *o, ctx)) return o;
            }
        } else if (key == "children") {
            if (!value.IsArray()) {
                ctx.Fail("expected a list");
                return o;
            }
            for (size_t i = 0; i < value.Size(); ++i) {
                ctx.jsonPath = base + ".children[" + std::to_string(i) + "]";
                // The returned pointer is not needed: the child is created with o as its parent,
                // and a failure shows in ctx.error.
                BuildTree(value[i], ctx, o, depth + 1);
                if (!ctx.error.empty()) return o;
            }
        } else {
            ctx.Fail("unknown object field \"" + key + "\"");
            return o;
        }
    }
    ctx.jsonPath = base;
    return o;
}

// Binds references only now that the whole tree exists, so a component may name an object that
// comes later in the file. A failure in building or binding logs one line, hands the tree to
// Engine::Destroy and returns null.
SceneObject* TemplateLoader::Finish(SceneObject* root, FieldContext& ctx, bool ok) {
    if (ok && root)
        for (auto& [r, where] : ctx.refs)
            if (!r->Resolve(*root)) {
                ctx.jsonPath = where;
                ok = ctx.Fail("reference \"" + r->Path() + "\" names nothing in the template");
                break;
            }
    if (!ok || !root) {
        Log::Error(ctx.file + ": " + ctx.jsonPath + ": " + ctx.error);
        DiscardTree(root);
        return nullptr;
    }
    return root;
}

SceneObject* TemplateLoader::Build(const Value& description, const std::string& file, SceneObject* parent) {
    FieldContext ctx;
    ctx.file = file;
    ctx.jsonPath = "$";
    SceneObject* root = BuildTree(description, ctx, parent, 0);
    return Finish(root, ctx, ctx.error.empty());
}

// Walks with a stack of its own and takes in inactive objects too; the order does not matter,
// since it only clears a flag.
void TemplateLoader::Release(SceneObject& root) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < o->ComponentCount(); ++i)
            o->ComponentAt(i)->m_pendingAwake = false;
        for (size_t i = 0; i < o->ChildCount(); ++i)
            stack.push_back(o->Child(i));
    }
}

SceneObject* TemplateLoader::InstantiateValue(const Value& description, const std::string& file,
                                              SceneObject* parent) {
    SceneObject* root = nullptr;
    {
        // The block ends this scope before RefreshTree runs; otherwise the creation hooks would
        // still be held back.
        BuildScope scope;
        root = Build(description, file, parent);
        if (root) Release(*root);
    }
    if (root) {
        CreateScope creating;
        Engine::Get().RefreshTree(*root);
    }
    return root;
}

SceneObject* TemplateLoader::Instantiate(const std::string& path, SceneObject* parent) {
    std::string error;
    const Value* v = Resources::LoadJson(path, error);
    if (!v) {
        Log::Error(path + ": $: " + error);
        return nullptr;
    }
    return InstantiateValue(*v, path, parent);
}

bool TemplateLoader::LoadScene(const std::string& path) {
    std::string error;
    const Value* v = Resources::LoadJson(path, error);
    if (!v) {
        Log::Error(path + ": $: " + error);
        return false;
    }
    const Value& objects = (*v)["objects"];
    if (!objects.IsArray()) {
        Log::Error(path + ": $.objects: expected a list of objects");
        return false;
    }
    // Every object of the scene exists before the first creation hook runs, so hooks can find each other.
    bool ok = true;
    // Handles rather than raw pointers, because a creation hook of an early root can destroy a
    // later one; its handle then reads as null and the last loop skips it.
    std::vector<Handle<SceneObject>> roots;
    {
        BuildScope scope;
        for (size_t i = 0; i < objects.Size(); ++i) {
            SceneObject* root = Build(objects[i], path + " objects[" + std::to_string(i) + "]", nullptr);
            // A failed object does not stop the rest: with three objects and the second broken,
            // two are brought up and the result is false.
            ok = root && ok;
            if (root) roots.push_back(root->GetHandle());
        }
        for (auto& r : roots)
            Release(*r);
    }
    {
        CreateScope creating;
        for (auto& r : roots)
            if (SceneObject* root = r.Get()) Engine::Get().RefreshTree(*root);
    }
    return ok;
}

} // namespace eng
