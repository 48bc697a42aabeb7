// Arithmetic errors of the model.
#include "float_error.h"

namespace model {

void ThrowOverflow() { throw FloatError(Message(kFloatErrorContext, kOverflowText)); }
void ThrowInvalid() { throw FloatError(Message(kFloatErrorContext, kInvalidText)); }
void ThrowZeroDivide() { throw FloatError(Message(kFloatErrorContext, kZeroDivideText)); }

} // namespace model
