#pragma once
// Progress of long work, and its cancellation.

#include "float_error.h"

#include <functional>

namespace model {

class Cancelled : public UserError {
public:
    using UserError::UserError;
};

// Called now and then by long work with the fraction done (0..1); may throw Cancelled.
using ProgressCallback = std::function<void(double fraction)>;
inline ProgressCallback Progress; // empty: nobody listens

} // namespace model
