// Wine loses a function's rbp when a C++ exception is unwound back to it
// through Wine's exception dispatcher: no frame between GCC's throw and the
// dispatcher saves rbp (neither __cxa_throw nor _Unwind_RaiseException uses it),
// and Wine does not take it back from the context of the raise, so the function
// that catches, or only cleans up, goes on with whatever rbp held in the
// dispatcher. GCC keeps pointers in rbp like in any other saved register: the
// version check's request, failing offline, died destroying its timer through
// such a pointer. The link sends every raise and rethrow through a frame that
// saves rbp where any unwinder finds it; on Windows it costs one frame per throw.
#include <unwind.h>

extern "C" {

_Unwind_Reason_Code __real__Unwind_RaiseException(_Unwind_Exception* exception);
_Unwind_Reason_Code __real__Unwind_Resume_or_Rethrow(_Unwind_Exception* exception);

// The clobber makes each frame save rbp and restore it; the use of the result
// keeps the call from becoming a jump that would leave no frame.

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the linker's --wrap asks for
_Unwind_Reason_Code __wrap__Unwind_RaiseException(_Unwind_Exception* exception) {
    asm volatile("" ::: "rbp");
    const _Unwind_Reason_Code reason = __real__Unwind_RaiseException(exception);
    asm volatile("" ::: "memory");
    return reason;
}

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the linker's --wrap asks for
_Unwind_Reason_Code __wrap__Unwind_Resume_or_Rethrow(_Unwind_Exception* exception) {
    asm volatile("" ::: "rbp");
    const _Unwind_Reason_Code reason = __real__Unwind_Resume_or_Rethrow(exception);
    asm volatile("" ::: "memory");
    return reason;
}
}
