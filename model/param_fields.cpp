// The five parameter fields and how their texts become model variables and back.
#include "param_fields.h"

#include "float_error.h"
#include "number_text.h"
#include "state.h"

#include <array>
#include <exception>
#include <optional>

namespace model {

namespace {

// The enumerators serve as array positions, so they must run from 0 to below kFieldCount.
std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

// The automatic fit reads the same unchanged texts of kNight and the step every model day; the
// last text that read and its number are kept per field, so such a text is not read again.
struct LastReading {
    std::string text;
    double value = 0;
    bool valid = false;
};
// One cache per thread needs no lock. Field sets on a thread share it, which is harmless because a
// reading depends on the text alone.
thread_local std::array<LastReading, kFieldCount> lastReading;

std::optional<double> ReadNumber(Field field, const std::string& text) {
    LastReading& last = lastReading[Index(field)];
    if (last.valid && last.text == text) return last.value;
    const std::optional<double> value = ParseReal(text);
    // A text that doesn't parse leaves the earlier reading in place.
    if (value) last = {text, *value, true};
    return value;
}

} // namespace

double& FieldVariable(Field field) {
    return FieldVariable(field, State);
}

double& FieldVariable(Field field, ModelState& state) {
    switch (field) {
    case Field::edT0:
        return state.TGround;
    case Field::edT:
        return state.T;
    case Field::edNight:
        return state.kNight;
    case Field::edDay:
        return state.kDay;
    // The step leaves the switch for the return below; its variable is in days, though the field
    // shows minutes.
    case Field::edDt:
        break;
    }
    return state.dt;
}

// The variable changes only when the text reads as a number; otherwise it keeps its value and the
// field turns yellow.
bool ReadReal(FieldSet& fields, Field field, double& variable) {
    fields.SetYellow(field, false);
    const std::optional<double> value = ReadNumber(field, fields.Text(field));
    if (value)
        variable = *value;
    else
        fields.SetYellow(field, true);
    return value.has_value();
}

// With HeadlessFields, SetText reads the new text back into the state, so the variable takes the
// rounded value: 0.12345 is written as " 0.123" and becomes 0.123.
void WriteReal(FieldSet& fields, Field field, double value) {
    fields.SetYellow(field, false);
    fields.SetText(field, FormatFixed3(value));
}

void WriteStartValues(FieldSet& fields, double TGround, double T0, double kNight, double kDay) {
    WriteReal(fields, Field::edT0, TGround);
    WriteReal(fields, Field::edT, T0);
    WriteReal(fields, Field::edNight, kNight);
    WriteReal(fields, Field::edDay, kDay);
}

void ReadStep(FieldSet& fields) {
    ReadStep(fields, dt);
}

void ReadStep(FieldSet& fields, double& dt) {
    double minutes = 0;
    // Minutes to days: 10 becomes 10 / 1440, about 0.00694. An unreadable text leaves dt alone.
    if (ReadReal(fields, Field::edDt, minutes)) dt = Checked(minutes / 60.0L / 24.0L);
}

std::string TypedStep(const FieldSet& fields, double dt) {
    const std::string text = fields.Text(Field::edDt);
    try {
        const std::optional<double> minutes = ParseReal(text);
        // The comparison is exact, so this conversion must stay the same as the one in ReadStep.
        if (minutes && Checked(*minutes / 60.0L / 24.0L) == dt) return text;
    } catch (const std::exception&) {
        // a text beyond a double's range holds no step
    }
    return FormatShortest(dt * 1440.0);
}

void ReadParams(FieldSet& fields) {
    ReadReal(fields, Field::edT0, TGround);
    ReadReal(fields, Field::edNight, kNight);
    ReadReal(fields, Field::edDay, kDay);
    ReadStep(fields);
}

void FieldChanged(FieldSet& fields, Field field) {
    FieldChanged(fields, field, State);
}

void FieldChanged(FieldSet& fields, Field field, ModelState& state) {
    // The step needs its conversion; read like the others, "10" would be stored as ten days.
    if (field == Field::edDt)
        ReadStep(fields, state.dt);
    else
        ReadReal(fields, field, FieldVariable(field, state));
}

HeadlessFields::HeadlessFields() : HeadlessFields(State) {}

// These texts are set without FieldChanged, so the state keeps its own values until a field is
// read. The state is not owned and must outlive this object.
HeadlessFields::HeadlessFields(ModelState& state)
    : texts_{"-23", "1.68", "0.8", "97.47", "10"}, state_(&state) {}

std::string HeadlessFields::Text(Field field) const {
    return texts_[Index(field)];
}

void HeadlessFields::SetText(Field field, const std::string& text) {
    // Writing the same text again reads nothing, so a variable changed elsewhere keeps its value.
    if (texts_[Index(field)] == text) return;
    // Stored first, because FieldChanged reads it back through Text.
    texts_[Index(field)] = text;
    FieldChanged(*this, field, *state_);
}

void HeadlessFields::SetYellow(Field field, bool yellow) {
    yellow_[Index(field)] = yellow;
}

bool HeadlessFields::IsYellow(Field field) const {
    return yellow_[Index(field)];
}

} // namespace model
