#pragma once

#include "basic/source/ref_ptr.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <tuple>
#include <type_traits>
#include <vector>

// The shared empty body of no-op hooks.
inline void DoNothing() {}

template <class Sig>
class cTypedFunctor;

// A callable bound to a function and an object or context. Every use fixes
// the call's signature: a functor made for void(bool) is invoked as
// Invoke<void(bool)>(...). Two functors are equal when target and function
// are (the kind is not compared).
class cFunctor {
public:
    virtual uintptr_t GetTarget() const = 0;
    virtual uintptr_t GetFunction() const = 0;
    virtual ~cFunctor() = default;

    // Calls the bound function; a functor made for another signature is
    // refused with an error entry and gives a value-initialised result.
    template <class Sig, class... A>
    auto Invoke(A&&... args);
};

using cFunctorRef = cRefPtr<cFunctor>;

template <class R, class... P>
class cTypedFunctor<R(P...)> : public cFunctor {
public:
    virtual R Call(P... args) = 0;
};

void ReportFunctorSignatureMismatch();

template <class Sig, class... A>
auto cFunctor::Invoke(A&&... args)
{
    using Result = typename std::function<Sig>::result_type;
    if (auto* typed = dynamic_cast<cTypedFunctor<Sig>*>(this))
        return typed->Call(std::forward<A>(args)...);
    ReportFunctorSignatureMismatch();
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

namespace functor_detail {

// Calls f with the arguments when it takes them, else with none, so a
// handler that ignores the event's value can be bound directly.
template <class R, class F, class... Pre, class... P>
R CallDropping(F&& f, std::tuple<Pre...> pre, P&&... args)
{
    auto call = [&](auto&&... a) -> decltype(auto) {
        return std::apply([&](auto&&... p) -> decltype(auto) { return std::invoke(f, p..., a...); }, pre);
    };
    if constexpr (std::is_invocable_v<F, Pre..., P...>) {
        if constexpr (std::is_void_v<R>)
            call(std::forward<P>(args)...);
        else
            return call(std::forward<P>(args)...);
    } else {
        static_assert(std::is_invocable_v<F, Pre...>, "bound function takes neither the arguments nor none");
        if constexpr (std::is_void_v<R>)
            call();
        else
            return call();
    }
}

template <class M>
uintptr_t CodeWord(M member)
{
    // The first word of a member pointer is the code address (or the
    // virtual slot), equal for the same member function.
    uintptr_t word = 0;
    std::memcpy(&word, &member, sizeof word < sizeof member ? sizeof word : sizeof member);
    return word;
}

template <class F>
uintptr_t FunctionWord(F* fn)
{
    return reinterpret_cast<uintptr_t>(fn);
}

} // namespace functor_detail

// A member function bound to an object.
template <class Sig, class T, class M>
class cMethodFunctor;
template <class R, class... P, class T, class M>
class cMethodFunctor<R(P...), T, M> : public cTypedFunctor<R(P...)> {
public:
    cMethodFunctor(T* object, M member) : mMember(member), mObject(object) {}
    uintptr_t GetTarget() const override { return reinterpret_cast<uintptr_t>(mObject); }
    uintptr_t GetFunction() const override { return functor_detail::CodeWord(mMember); }
    R Call(P... args) override
    {
        return functor_detail::CallDropping<R>(mMember, std::tuple<T*>(mObject), std::forward<P>(args)...);
    }

private:
    M mMember;
    T* mObject;
};

// A function that receives a context pointer as its first argument.
template <class Sig, class C, class F>
class cContextFunctor;
template <class R, class... P, class C, class F>
class cContextFunctor<R(P...), C, F> : public cTypedFunctor<R(P...)> {
public:
    cContextFunctor(F* function, C* context) : mFunction(function), mContext(context) {}
    uintptr_t GetTarget() const override { return reinterpret_cast<uintptr_t>(mContext); }
    uintptr_t GetFunction() const override { return functor_detail::FunctionWord(mFunction); }
    R Call(P... args) override
    {
        return functor_detail::CallDropping<R>(mFunction, std::tuple<C*>(mContext), std::forward<P>(args)...);
    }

private:
    F* mFunction;
    C* mContext;
};

// A free function.
template <class Sig, class F>
class cPlainFunctor;
template <class R, class... P, class F>
class cPlainFunctor<R(P...), F> : public cTypedFunctor<R(P...)> {
public:
    explicit cPlainFunctor(F* function) : mFunction(function) {}
    uintptr_t GetTarget() const override { return functor_detail::FunctionWord(mFunction); }
    uintptr_t GetFunction() const override { return 0; }
    R Call(P... args) override
    {
        return functor_detail::CallDropping<R>(mFunction, std::tuple<>(), std::forward<P>(args)...);
    }

private:
    F* mFunction;
};

template <class Sig, class T, class M>
cFunctorRef MakeMethodFunctor(T* object, M member)
{
    return cFunctorRef(new cMethodFunctor<Sig, T, M>(object, member));
}

template <class Sig, class C, class F>
cFunctorRef MakeContextFunctor(F* function, C* context)
{
    return cFunctorRef(new cContextFunctor<Sig, C, F>(function, context));
}

template <class Sig, class F>
cFunctorRef MakePlainFunctor(F* function)
{
    return cFunctorRef(new cPlainFunctor<Sig, F>(function));
}

// Both empty, or both set with equal target and function.
bool AreFunctorsEqual(const cFunctorRef& a, const cFunctorRef& b);
// Index of the first equal functor in the list, or -1.
ptrdiff_t FindEqualFunctor(const std::vector<cFunctorRef>& list, const cFunctorRef& functor);

// Invokes a void(int) functor with 0 and catches everything it throws:
// true when nothing escaped (and for an empty reference).
bool InvokeGuarded(const cFunctorRef& functor);
