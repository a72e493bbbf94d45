// Reflection of operations that may answer "none": registered by hand next to a REFLECT-style block, so a
// missing answer reads as null by name (scenarios, the inspector) and a present one as the value itself.
//
//   inline void ReflectType(engine::TypeBuilder<LevelFactory>& builder, LevelFactory*) {
//       using Self = LevelFactory;
//       builder.SetName("LevelFactory");
//       builder.Add(OP(unlockThisLevel));
//       AddOptionalOp(builder, "isThereALevelThatCanBeBought", &Self::isThereALevelThatCanBeBought);
//   }
#pragma once

#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/reflection.h"

namespace optional_ops_detail {

template <class T, class R, class Fn, class... A, size_t... I>
engine::Value Call(T* self, Fn fn, const engine::Value* args, const char* name, std::index_sequence<I...>) {
    std::tuple<std::remove_cv_t<std::remove_reference_t<A>>...> converted;
    bool ok = true;
    ((ok = ok && engine::FromValue(args[I], std::get<I>(converted))), ...);
    if (!ok) {
        engine::refl::ReportBadArguments(name, args, sizeof...(A));
        return engine::Value();
    }
    std::optional<R> result = (self->*fn)(std::get<I>(converted)...);
    return result ? engine::ToValue(*result) : engine::Value();
}

}  // namespace optional_ops_detail

template <class T, class R, class C, class... A>
void AddOptionalOp(engine::TypeBuilder<T>& builder, const char* name, std::optional<R> (C::*fn)(A...)) {
    engine::OpInfo op{name, static_cast<int>(sizeof...(A)), {}};
    op.call = [fn, name](void* p, const engine::Value* args) {
        return optional_ops_detail::Call<C, R, decltype(fn), A...>(
            engine::CastFromValuePointer<T>(p), fn, args, name, std::index_sequence_for<A...>{});
    };
    builder.info().ops.push_back(std::move(op));
}

template <class T, class R, class C, class... A>
void AddOptionalOp(engine::TypeBuilder<T>& builder, const char* name, std::optional<R> (C::*fn)(A...) const) {
    engine::OpInfo op{name, static_cast<int>(sizeof...(A)), {}};
    op.call = [fn, name](void* p, const engine::Value* args) {
        return optional_ops_detail::Call<const C, R, decltype(fn), A...>(
            engine::CastFromValuePointer<T>(p), fn, args, name, std::index_sequence_for<A...>{});
    };
    builder.info().ops.push_back(std::move(op));
}
