/*
 * Compares functors by identity and runs them with exceptions contained.
 */
#include "basic/source/functor.h"

#include "basic/source/win32/log.h"

void ReportFunctorSignatureMismatch()
{
    CF_LOG_ERROR("functor invoked with a signature it was not made for\n");
}

bool AreFunctorsEqual(const cFunctorRef& a, const cFunctorRef& b)
{
    if (!a || !b)
        return !a && !b;
    return a->GetTarget() == b->GetTarget() && a->GetFunction() == b->GetFunction();
}

// An empty functor matches the first empty entry.
ptrdiff_t FindEqualFunctor(const std::vector<cFunctorRef>& list, const cFunctorRef& functor)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (AreFunctorsEqual(list[i], functor))
            return ptrdiff_t(i);
    return -1;
}

bool InvokeGuarded(const cFunctorRef& functor)
{
    if (!functor)
        return true;
    try {
        // A functor of another signature is logged by Invoke rather than thrown, so it also ends
        // in true.
        functor->Invoke<void(int)>(0);
    } catch (...) {
        return false;
    }
    return true;
}
