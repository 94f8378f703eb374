#pragma once

// Compiles the functions defined between KERNEL_TARGET_PUSH("isa") and KERNEL_TARGET_POP for
// that instruction set alone, with GCC and with Clang (which ignores GCC's target pragma).
// Everything included before the push stays plain, so no shared inline code can carry the
// wider instructions elsewhere; the runtime choice calls a kernel only where the CPU has them.
#define KERNEL_PRAGMA(Text) _Pragma(#Text)
#if defined(__clang__)
#define KERNEL_TARGET_PUSH(ISA) KERNEL_PRAGMA(clang attribute push(__attribute__((target(ISA))), apply_to = function))
#define KERNEL_TARGET_POP KERNEL_PRAGMA(clang attribute pop)
#else
#define KERNEL_TARGET_PUSH(ISA) KERNEL_PRAGMA(GCC push_options) KERNEL_PRAGMA(GCC target(ISA))
#define KERNEL_TARGET_POP KERNEL_PRAGMA(GCC pop_options)
#endif

// The vector kernels and the other uses of x86 intrinsics exist on x86-64 alone; elsewhere
// the portable kernels run.
#if defined(__x86_64__) || defined(_M_X64)
#define KERNEL_X86_64 1
#else
#define KERNEL_X86_64 0
#endif
