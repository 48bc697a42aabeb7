// Linear least squares for the shapes' fits.
#include "shapes/linear_fit.h"

#include "float_error.h"
#include "message.h"

#include <cmath>
#include <string>
#include <utility>

namespace model {

// Builds the normal equations from the columns, reduces them to a triangle by elimination and
// solves them from the last coefficient back. Every column must hold at least as many values as
// observed, since the sums index both by the same row. Too few values or a vanishing pivot ends in
// a UserError.
std::vector<double> LinearFit(const std::vector<std::vector<double>>& columns,
                              std::span<const double> observed, const char* context) {
    const std::size_t n = columns.size(), m = observed.size();
    if (m <= n)
        throw UserError(Message(
            "ShapeFit",
            QT_TRANSLATE_NOOP("ShapeFit",
                              "Подбор %1 невозможен: у формы %2 параметров, а сроков наблюдений "
                              "%3; нужно больше, чем параметров."),
            context, std::to_string(n), std::to_string(m)));
    // The extra last column holds the right-hand side, so row swaps and eliminations carry it
    // along.
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t r = 0; r < m; ++r)
                a[i][j] += columns[i][r] * columns[j][r];
        for (std::size_t r = 0; r < m; ++r)
            a[i][n] += columns[i][r] * observed[r];
    }
    // The diagonal holds sums of squares; the largest sets the size against which a pivot counts
    // as zero, whatever the units of the columns.
    double scale = 0;
    for (std::size_t i = 0; i < n; ++i)
        scale = std::max(scale, std::fabs(a[i][i]));
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[pivot][k])) pivot = i;
        // Written as a negated comparison so that a NaN pivot is refused too, as are columns that
        // are all zero.
        if (!(std::fabs(a[pivot][k]) > 1e-12 * scale))
            throw UserError(
                Message("ShapeFit",
                        QT_TRANSLATE_NOOP("ShapeFit",
                                          "Подбор %1 невозможен: сроки наблюдений не определяют "
                                          "параметры формы однозначно."),
                        context));
        // Only rows change places, so c keeps the order of the columns.
        std::swap(a[k], a[pivot]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = a[i][k] / a[k][k];
            for (std::size_t j = k; j <= n; ++j)
                a[i][j] -= f * a[k][j];
        }
    }
    std::vector<double> c(n);
    // The index is unsigned: the test comes before the decrement, and the loop ends after k = 0.
    for (std::size_t k = n; k-- > 0;) {
        double sum = a[k][n];
        for (std::size_t j = k + 1; j < n; ++j)
            sum -= a[k][j] * c[j];
        c[k] = sum / a[k][k];
    }
    return c;
}

} // namespace model
