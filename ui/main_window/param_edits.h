#pragma once
// The parameter fields as the model sees them: the window's five line edits behind
// model::FieldSet. A program write that changes a field's text runs its change handler at once
// through QLineEdit::textChanged, which Qt emits only when the text really differs.

#include "param_fields.h"

#include <array>

class QLineEdit;

namespace ui {

// The most characters a field holds, Qt's own default for a line edit.
inline constexpr int kFieldCapacity = 32767;

// Makes `edit` refuse, rather than cut, a text longer than kFieldCapacity: typed, pasted or
// dropped, such an edit leaves the field's text as it was (no change handler runs) and a
// message naming the field (by its accessible name) follows in the standard error dialog once
// the edit is over. Qt would keep the first kFieldCapacity characters and drop the rest
// without a word, so that a long number could read as another one.
void RefuseOverlongText(QLineEdit* edit);

class EditFields : public model::FieldSet {
public:
    // No edits yet: the window attaches them once it has created them.
    EditFields() = default;
    // The edits of edT0, edT, edNight, edDay and edDt, in the order of model::Field.
    explicit EditFields(std::array<QLineEdit*, model::kFieldCount> edits);

    std::string Text(model::Field field) const override;
    void SetText(model::Field field, const std::string& text) override;
    void SetYellow(model::Field field, bool yellow) override;

    QLineEdit* Edit(model::Field field) const;

private:
    std::array<QLineEdit*, model::kFieldCount> edits_{};
};

} // namespace ui
