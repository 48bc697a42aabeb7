#pragma once
// Linear least squares for the shapes' fits: the coefficients c that minimise
// Σ (observed_i − Σ_k c_k·columns[k][i])², by the normal equations solved with partial pivoting
// (a handful of columns, each a few dozen values: no library's solver is needed for that).

#include <span>
#include <vector>

namespace model {

// Throws a UserError (`context` names the fit in its message) when there are no more values than
// columns or the columns do not determine the coefficients.
std::vector<double> LinearFit(const std::vector<std::vector<double>>& columns,
                              std::span<const double> observed, const char* context);

} // namespace model
