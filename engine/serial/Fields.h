// Declares a record's fields once, in order, by exact JSON key; the binding layer reads, writes,
// copies and walks records through this list.
//
//   struct CarCfg { int32_t ID = 0; std::string Name; float Speed = 1.0f; };
//   ENGINE_FIELDS(CarCfg, ID, Name, Speed)               // at namespace scope, after the struct;
//                                                         // the JSON key is the member's name
//   ENGINE_FIELDS_NAMED(Shop, ("default", isDefault))     // when a key cannot be a member name
//
//   class Panel : public engine::Component {
//       ENGINE_FIELDS_INSIDE(Panel, title_, closeButton_)  // inside the class: reaches private members
//       ...
//   };
//   ENGINE_FIELDS_INSIDE_WITH_BASE(Derived, Base, extra_)  // Base's fields first, then these
//
// A derived class without a list of its own uses its base's. The list may also be written by hand:
// a function `EngineFieldList(const T*)` found by argument-dependent lookup (or a static member
// `EngineFieldList()`) returning a std::tuple of engine::Field(name, &T::member).
#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

template <class C, class M>
struct FieldDef {
    using Member = M;
    std::string_view name;
    M C::*member;
};

template <class C, class M>
constexpr FieldDef<C, M> Field(std::string_view name, M C::*member) {
    return {name, member};
}

// Friend of every class that declares its list inside itself, so the list may stay private.
struct FieldAccess {
    template <class T>
    static constexpr bool kHasList = requires {
        T::EngineFieldList();
    };
    template <class T>
    static constexpr auto List() {
        return T::EngineFieldList();
    }
};

template <class T>
concept HasFreeFieldList = requires(const T* p) {
    EngineFieldList(p);
};

template <class T>
concept HasFieldList = FieldAccess::kHasList<T> || HasFreeFieldList<T>;

template <class T>
concept Record = std::is_class_v<T> && HasFieldList<T>;

template <Record T>
constexpr auto FieldsOf() {
    if constexpr (FieldAccess::kHasList<T>) {
        return FieldAccess::List<T>();
    } else {
        return EngineFieldList(static_cast<const T*>(nullptr));
    }
}

// Calls fn(field) for each declared field, in order.
template <Record T, class Fn>
constexpr void ForEachField(Fn&& fn) {
    std::apply([&fn](const auto&... field) { (fn(field), ...); }, FieldsOf<T>());
}

// Copies every declared field (and only those) from one record to another.
template <Record T>
void CopyFields(const T& from, T& to) {
    ForEachField<T>([&](const auto& field) { to.*field.member = from.*field.member; });
}

}  // namespace engine

// Preprocessor iteration over up to 256 arguments, each expanded as MACRO(Type, argument).
#define ENGINE_DETAIL_PARENS ()
#define ENGINE_DETAIL_EXPAND(...) \
    ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND4(...) \
    ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND3(...) \
    ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND2(...) \
    ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND1(...) __VA_ARGS__
#define ENGINE_DETAIL_FOR_EACH(macro, Type, ...) \
    __VA_OPT__(ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FOR_EACH_STEP(macro, Type, __VA_ARGS__)))
#define ENGINE_DETAIL_FOR_EACH_STEP(macro, Type, first, ...) \
    macro(Type, first) __VA_OPT__(ENGINE_DETAIL_FOR_EACH_AGAIN ENGINE_DETAIL_PARENS(macro, Type, __VA_ARGS__))
#define ENGINE_DETAIL_FOR_EACH_AGAIN() ENGINE_DETAIL_FOR_EACH_STEP

#define ENGINE_DETAIL_FIELD(Type, member) ::engine::Field(#member, &Type::member),
#define ENGINE_DETAIL_STRIP(...) __VA_ARGS__
#define ENGINE_DETAIL_NAMED_FIELD(Type, pair) ENGINE_DETAIL_NAMED_FIELD_I(Type, ENGINE_DETAIL_STRIP pair)
#define ENGINE_DETAIL_NAMED_FIELD_I(...) ENGINE_DETAIL_NAMED_FIELD_II(__VA_ARGS__)
#define ENGINE_DETAIL_NAMED_FIELD_II(Type, key, member) ::engine::Field(key, &Type::member),

#define ENGINE_FIELDS(Type, ...)                                                           \
    [[maybe_unused]] inline constexpr auto EngineFieldList(const Type*) {                  \
        return std::tuple{ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_FIELD, Type, __VA_ARGS__)}; \
    }

#define ENGINE_FIELDS_NAMED(Type, ...)                                                           \
    [[maybe_unused]] inline constexpr auto EngineFieldList(const Type*) {                        \
        return std::tuple{ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_NAMED_FIELD, Type, __VA_ARGS__)}; \
    }

#define ENGINE_FIELDS_INSIDE(Type, ...)                                                    \
    friend struct ::engine::FieldAccess;                                                   \
    static constexpr auto EngineFieldList() {                                              \
        return std::tuple{ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_FIELD, Type, __VA_ARGS__)}; \
    }

#define ENGINE_FIELDS_INSIDE_WITH_BASE(Type, Base, ...)                                                    \
    friend struct ::engine::FieldAccess;                                                                   \
    static constexpr auto EngineFieldList() {                                                              \
        return std::tuple_cat(::engine::FieldsOf<Base>(),                                                  \
                              std::tuple{ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_FIELD, Type, __VA_ARGS__)}); \
    }
