/*
 * Exercises the reference-counted pointer, the type-erased functors held by it, guarded invocation
 * and the critical section. Tracked counts its live instances in a static, so the ownership tests
 * can see when an object is destroyed; the tests that read the count set it to zero first. The
 * functor tests build method, context and plain functors, invoke them with an explicit signature
 * and compare them by their target and function values. Listener and the small free functions are
 * the call targets and leave a trace of what reached them.
 */
#include "basic/source/critical_section.h"
#include "basic/source/functor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The destructor is virtual because a TrackedChild can end up held, and deleted, through a
// cRefPtr<Tracked>.
struct Tracked {
    static inline int gAlive = 0;
    Tracked() { ++gAlive; }
    virtual ~Tracked() { --gAlive; }
};
struct TrackedChild : Tracked {};

TEST(RefPtrTest, CountsAndRelease)
{
    cRefPtr<Tracked> empty;
    empty.Reset(nullptr);
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.GetCount(), 0);

    Tracked::gAlive = 0;
    {
        cRefPtr<Tracked> a(new Tracked);
        cRefPtr<Tracked> b = a;
        EXPECT_EQ(a.GetCount(), 2);
        // Dropping one of two references empties only a; the object lives on through b.
        a.Release();
        EXPECT_FALSE(a);
        EXPECT_EQ(Tracked::gAlive, 1);
        // A second name for b gives a real self-assignment without spelling it b = b, which
        // compilers may warn about.
        cRefPtr<Tracked>& same = b;
        b = same;         // self-assignment keeps the target
        b.Reset(b.Get()); // resetting to the held target keeps it
        EXPECT_EQ(b.GetCount(), 1);
        EXPECT_EQ(Tracked::gAlive, 1);
        // The old object goes and the new one arrives, 1 - 1 + 1, so the live count stays at 1.
        b.Reset(new Tracked);
        EXPECT_EQ(Tracked::gAlive, 1);
        // The temporary's reference is gone by the end of the statement, which leaves a count of
        // 1. Two objects are alive: this child and the one b holds.
        cRefPtr<Tracked> child(cRefPtr<TrackedChild>(new TrackedChild));
        EXPECT_EQ(child.GetCount(), 1);
        EXPECT_EQ(Tracked::gAlive, 2);
    }
    EXPECT_EQ(Tracked::gAlive, 0);
}

struct Listener {
    int last = -1;
    int calls = 0;
    void OnActivate(bool active) { last = active ? 1 : 0; }
    void OnAny() { ++calls; }
    int Twice(int v) { return v * 2; }
};

int gPlainCalls = 0;
void PlainHandler(bool)
{
    ++gPlainCalls;
}
int AddContext(int* base, int v)
{
    return *base + v;
}

TEST(FunctorTest, KindsInvokeWithTheirSignature)
{
    Listener l;
    cFunctorRef method = MakeMethodFunctor<void(bool)>(&l, &Listener::OnActivate);
    method->Invoke<void(bool)>(true);
    EXPECT_EQ(l.last, 1);
    // A handler may ignore the event's value.
    cFunctorRef ignoring = MakeMethodFunctor<void(bool)>(&l, &Listener::OnAny);
    ignoring->Invoke<void(bool)>(false);
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(MakeMethodFunctor<int(int)>(&l, &Listener::Twice)->Invoke<int(int)>(21), 42);

    int base = 40;
    cFunctorRef context = MakeContextFunctor<int(int)>(&AddContext, &base);
    EXPECT_EQ(context->Invoke<int(int)>(2), 42);
    EXPECT_EQ(context->GetTarget(), reinterpret_cast<uintptr_t>(&base));

    gPlainCalls = 0;
    cFunctorRef plain = MakePlainFunctor<void(bool)>(&PlainHandler);
    plain->Invoke<void(bool)>(true);
    EXPECT_EQ(gPlainCalls, 1);
    EXPECT_EQ(plain->GetFunction(), 0u);
    // Asked with the wrong signature: refused, default result.
    EXPECT_EQ(plain->Invoke<int(int)>(5), 0);
    // The refused call never reached PlainHandler, so the counter still stands at 1.
    EXPECT_EQ(gPlainCalls, 1);
}

// Reports whatever pair it is given, so a test can match another functor's identity without
// sharing its class.
struct PairFunctor : cFunctor {
    PairFunctor(uintptr_t t, uintptr_t f) : target(t), function(f) {}
    uintptr_t GetTarget() const override { return target; }
    uintptr_t GetFunction() const override { return function; }
    uintptr_t target, function;
};

TEST(FunctorTest, EqualityByTargetAndFunction)
{
    Listener a, b;
    cFunctorRef m1 = MakeMethodFunctor<void(bool)>(&a, &Listener::OnActivate);
    cFunctorRef m2 = MakeMethodFunctor<void(bool)>(&a, &Listener::OnActivate);
    cFunctorRef other = MakeMethodFunctor<void(bool)>(&b, &Listener::OnActivate);
    // Same object but a different member, so only the function half of the pair differs.
    cFunctorRef otherMember = MakeMethodFunctor<void(bool)>(&a, &Listener::OnAny);
    EXPECT_TRUE(AreFunctorsEqual(m1, m2));
    EXPECT_FALSE(AreFunctorsEqual(m1, other));
    EXPECT_FALSE(AreFunctorsEqual(m1, otherMember));
    EXPECT_TRUE(AreFunctorsEqual(cFunctorRef(), cFunctorRef()));
    EXPECT_FALSE(AreFunctorsEqual(m1, cFunctorRef()));
    // The kind is not compared: same pair, different classes.
    int base = 0;
    cFunctorRef context = MakeContextFunctor<int(int)>(&AddContext, &base);
    cFunctorRef pair(new PairFunctor(context->GetTarget(), context->GetFunction()));
    EXPECT_TRUE(AreFunctorsEqual(context, pair));

    // The unequal functor comes first, so index 1 shows that the search passes over it. The search
    // uses m2, a separate object equal to m1.
    std::vector<cFunctorRef> list{other, m1};
    EXPECT_EQ(FindEqualFunctor(list, m2), 1);
    EXPECT_EQ(FindEqualFunctor(list, otherMember), -1);
}

TEST(FunctorTest, SharedFunctorDeletedWithLastReference)
{
    Tracked::gAlive = 0;
    // The count returns to 0 only if deletion through the cFunctorRef also runs the destructor of
    // the second base, Tracked.
    struct Owning : cFunctor, Tracked {
        uintptr_t GetTarget() const override { return 0; }
        uintptr_t GetFunction() const override { return 0; }
    };
    cFunctorRef first(new Owning);
    cFunctorRef second = first;
    first.Release();
    EXPECT_EQ(Tracked::gAlive, 1);
    second.Release();
    EXPECT_EQ(Tracked::gAlive, 0);
}

void Throws(int)
{
    throw std::runtime_error("read failed");
}
void Quiet(int) {}

TEST(FunctorTest, InvokeGuardedCatchesEverything)
{
    // An empty functor counts as success; here false comes from the handler whose exception was
    // caught.
    EXPECT_TRUE(InvokeGuarded(cFunctorRef()));
    EXPECT_TRUE(InvokeGuarded(MakePlainFunctor<void(int)>(&Quiet)));
    EXPECT_FALSE(InvokeGuarded(MakePlainFunctor<void(int)>(&Throws)));
}

TEST(CriticalSectionTest, RecursiveAndNullScopedLock)
{
    cCriticalSection cs;
    {
        cScopedLock outer(&cs);
        cScopedLock inner(&cs); // the owner may enter again
        cScopedLock none(nullptr);
    }
    // A successful TryEnter is a real entry and needs its own Leave.
    EXPECT_TRUE(cs.TryEnter());
    cs.Leave();
}

} // namespace
