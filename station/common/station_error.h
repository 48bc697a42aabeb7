#pragma once
// The error of a station file or of its record: a text for the user as it stands.

#include "float_error.h"

namespace station {

// An error in a station file or in its record. Its text is for the user as it stands: the file,
// the line where there is one, and what is wrong.
class StationError : public model::UserError {
public:
    using model::UserError::UserError;
};

} // namespace station
