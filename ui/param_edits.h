#pragma once
// The parameter fields as the model sees them: the window's five line edits behind
// model::FieldSet. A program write that changes a field's text runs its change handler at once
// through QLineEdit::textChanged, which Qt emits only when the text really differs.

#include "param_fields.h"

#include <array>

class QLineEdit;

namespace ui {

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
