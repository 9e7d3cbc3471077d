// Mesh loading: the JSON read (fast parse first, the DOM for text it refuses) and checked in full before
// anything is kept, so a broken file draws nothing.
#include "engine/mesh/Mesh.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "engine/mesh/MeshParser.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Json.h"
#include "engine/serial/TableParser.h"

namespace engine {

namespace {

// The DOM's values, for text the fast parse refuses (the DOM then names the fault).
struct DomValues {
    using Value = const Json*;
    static bool IsObject(Value v) { return v->is_object(); }
    static bool IsArray(Value v) { return v->is_array(); }
    static bool IsString(Value v) { return v->is_string(); }
    static bool Member(Value object, const char* key, Value& out) {
        auto it = object->find(key);
        if (it == object->end()) return false;
        out = &*it;
        return true;
    }
    static size_t Size(Value array) { return array->size(); }
    template <class Visit>
    static bool ForEach(Value array, Visit&& visit) {
        for (size_t i = 0; i < array->size(); ++i) {
            if (!visit(i, &(*array)[i])) return false;
        }
        return true;
    }
    static bool Integer(Value v, int64_t& out) {
        if (v->is_number_unsigned()) {
            const uint64_t u = v->get<uint64_t>();
            out = static_cast<int64_t>(u);
            return u <= static_cast<uint64_t>(INT64_MAX);
        }
        if (!v->is_number_integer()) return false;
        out = v->get<int64_t>();
        return true;
    }
    static bool Number(Value v, double& out) {
        if (!v->is_number()) return false;
        out = v->get<double>();
        return true;
    }
    static std::string_view Text(Value v) { return v->get_ref<const std::string&>(); }
};

// The fast parse's values: the same answers as the DOM's for every text the fast parse accepts.
struct TableValues {
    using Value = TableValue;
    using Type = simdjson::dom::element_type;
    static bool IsObject(Value v) { return v.type() == Type::OBJECT; }
    static bool IsArray(Value v) { return v.type() == Type::ARRAY; }
    static bool IsString(Value v) { return v.type() == Type::STRING; }
    // The DOM keeps the last value of a repeated key.
    static bool Member(Value object, const char* key, Value& out) {
        bool found = false;
        const simdjson::dom::object fields = object.get_object().value_unsafe();
        for (simdjson::dom::key_value_pair pair : fields) {
            if (pair.key != key) continue;
            out = pair.value;
            found = true;
        }
        return found;
    }
    static size_t Size(Value array) { return Items(array).size(); }
    template <class Visit>
    static bool ForEach(Value array, Visit&& visit) {
        size_t i = 0;
        for (Value item : Items(array)) {
            if (!visit(i++, item)) return false;
        }
        return true;
    }
    static bool Integer(Value v, int64_t& out) {
        if (v.type() != Type::INT64) return false;
        out = v.get_int64().value_unsafe();
        return true;
    }
    static bool Number(Value v, double& out) {
        switch (v.type()) {
            case Type::INT64:
                out = static_cast<double>(v.get_int64().value_unsafe());
                return true;
            case Type::UINT64:
                out = static_cast<double>(v.get_uint64().value_unsafe());
                return true;
            case Type::DOUBLE:
                out = v.get_double().value_unsafe();
                return true;
            default:
                return false;
        }
    }
    static std::string_view Text(Value v) { return v.get_string().value_unsafe(); }

private:
    static simdjson::dom::array Items(Value array) {
        const simdjson::dom::array items = array.get_array().value_unsafe();
        return items;
    }
};

// Kept from mesh to mesh so its buffers are reused; meshes load on the main thread.
TableParser& FastParser() {
    static TableParser parser;
    return parser;
}

// The mesh of `text`, or null with the fault in `why` (prefixed as the warning words it).
template <class Text>
std::shared_ptr<Mesh> ParseMesh(const Text& text, std::string path, std::string& why) {
    auto mesh = std::make_shared<Mesh>(std::move(path));
    TableValue fast;
    if (FastParser().Parse(text, fast)) {
        if (MeshParser<TableValues>(*mesh).Read(fast, why)) return mesh;
        return nullptr;
    }
    Json root;
    std::string fault;
    if (!ParseJson(text, root, &fault)) {
        why = "malformed JSON: " + fault;
        return nullptr;
    }
    if (MeshParser<DomValues>(*mesh).Read(&root, why)) return mesh;
    return nullptr;
}

template <class Text>
std::shared_ptr<Mesh> MeshOrWarning(const Text& text, std::string path, std::string_view source) {
    std::string why;
    std::shared_ptr<Mesh> mesh = ParseMesh(text, std::move(path), why);
    if (!mesh) Log::Warning("mesh " + std::string(source) + ": " + why + "; nothing is drawn");
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::FromText(std::string_view text, std::string path, std::string_view source) {
    return MeshOrWarning(text, std::move(path), source);
}

void Mesh::RegisterLoader() {
    Resources::RegisterType<Mesh>({".mesh.json"}, [](const AssetFile& file) -> std::shared_ptr<Mesh> {
        std::string text, why;
        if (!file.Read(text, &why)) {
            Log::Warning("mesh " + file.source() + ": cannot be read: " + why);
            return nullptr;
        }
        return MeshOrWarning(text, file.path, file.source());  // read with the fast parse's padding
    });
}

}  // namespace engine
