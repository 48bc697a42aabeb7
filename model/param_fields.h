#pragma once
// The five parameter fields and how their texts become model variables and back. The fields
// themselves live behind FieldSet: the window's line edits, or HeadlessFields where the model
// runs without a window. Both follow one rule that the automatic fit relies on: setting a text
// that differs from the shown one runs the field's change handler at once, which reads the text
// straight back into its variable; setting the same text runs nothing.

#include <array>
#include <string>

namespace model {

struct ModelState;

enum class Field { edT0, edT, edNight, edDay, edDt };
inline constexpr int kFieldCount = 5;

class FieldSet {
public:
    virtual ~FieldSet() = default;
    virtual std::string Text(Field field) const = 0;
    // Shows `text`; when it differs from the shown text, runs FieldChanged(*this, field) before
    // returning.
    virtual void SetText(Field field, const std::string& text) = 0;
    // Yellow marks a text that did not read; white is the normal background.
    virtual void SetYellow(Field field, bool yellow) = 0;
};

// The variable a field stands for: TGround, T, kNight, kDay or (in days) dt, of the program's
// state or of `state`.
double& FieldVariable(Field field);
double& FieldVariable(Field field, ModelState& state);

// Reads the field's text into `variable`; bad text turns the field yellow and keeps the value.
// A number beyond the range of a double raises "Floating point overflow", the field not yellow.
// Returns whether the text read.
bool ReadReal(FieldSet& fields, Field field, double& variable);
// Shows `value` with three decimals; see FieldSet for the read-back.
void WriteReal(FieldSet& fields, Field field, double value);
// A month's start values into edT0, edT, edNight and edDay, in this order, each as WriteReal
// writes it: what a month selection writes into the fields.
void WriteStartValues(FieldSet& fields, double TGround, double T0, double kNight, double kDay);
// Reads edDt, in minutes, into dt, in days.
void ReadStep(FieldSet& fields);
void ReadStep(FieldSet& fields, double& dt);
// The step dt (days) as a message names it: the step field's text where that text reads as dt,
// else dt's own shortest text in minutes (a field whose text could not be read keeps the step
// it had).
std::string TypedStep(const FieldSet& fields, double dt);
// TGround, kNight, kDay and dt from their fields, in this order; T is not read.
void ReadParams(FieldSet& fields);
// The change handler of each field: edT0Change, edTChange, edNightChange, edDayChange and
// edDtChange.
void FieldChanged(FieldSet& fields, Field field);
void FieldChanged(FieldSet& fields, Field field, ModelState& state);

// Fields without a window, for the command line, the benchmark and the tests. Their change
// handlers read into the program's state, or into `state` for a fit with a state of its own.
class HeadlessFields : public FieldSet {
public:
    // The texts the window's fields show at creation.
    HeadlessFields();
    explicit HeadlessFields(ModelState& state);
    std::string Text(Field field) const override;
    void SetText(Field field, const std::string& text) override;
    void SetYellow(Field field, bool yellow) override;
    bool IsYellow(Field field) const;

private:
    std::array<std::string, kFieldCount> texts_;
    std::array<bool, kFieldCount> yellow_{};
    ModelState* state_;
};

} // namespace model
