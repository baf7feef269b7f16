#pragma once

#include "Extended.h"

// The natural logarithm, the exponential and powers on the 80-bit type, made of the type's own steps
// (ext::Multiply, Divide, Add, Subtract) and nothing of the platform's libm, whose last bits differ from one
// C library to the next: the same operands give the same bits on every platform. Each is within a few units
// in the 64-bit significand's last place of the exact value (tools/ checks them against MPFR), far finer
// than any digit the texts show.
namespace ext {

// ln(value): NaN for a negative value or NaN, minus infinity for zero, infinity for infinity.
Extended Log(Extended value);

// e^value: infinity above the 80-bit range, zero (through the subnormals) below it, NaN for NaN.
Extended Exp(Extended value);

// base^exponent for a positive base; an exponent that is a whole number of magnitude up to 64 is done by
// multiplications alone (x^2 is x x exactly rounded), so a squared current is no more than a product.
// A base of zero or below with any other exponent gives NaN.
Extended Power(Extended base, Extended exponent);

// The 80-bit value nearest digits / 10^decimals, as the literal would give it: both are exact in 80 bits
// and one division rounds them, so 0.44 here is 0.44L on x86-64 and the same bits everywhere else.
Extended Decimal(std::int64_t digits, int decimals);

}  // namespace ext
