/*
 * Asks for a figure's size and format, or for a folder, in a modal dialog unless a hook answers
 * instead. Each hook lives in a static slot that the asking function looks at first and the
 * matching setter swaps. AskFigure builds its form row by row, keeps a line of text with the
 * resulting pixel count in step with the fields, and reads the fields back once the dialog is
 * accepted.
 */
#include "figure_dialog.h"

#include "plots.h"
#include "window_font.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include <cmath>
#include <utility>

namespace ui::overview {
namespace {

// Returns a reference, so that asking and setting work on the same object; as a local static it is
// constructed on first use.
FigureHook& FigureHookSlot() {
    static FigureHook hook;
    return hook;
}

FolderHook& FolderHookSlot() {
    static FolderHook hook;
    return hook;
}

// A field with its label: the label's mnemonic reaches it, and a screen reader names it by the
// label, not by its value.
void AddRow(QFormLayout* form, const char* label, QWidget* field) {
    // The label arrives untranslated, merely marked by QT_TRANSLATE_NOOP, and is looked up here;
    // the context must be "Overview" in both places or the translation is not found.
    auto* text = new QLabel(QCoreApplication::translate("Overview", label));
    text->setBuddy(field);
    field->setAccessibleName(text->text().remove(u'&'));
    form->addRow(text, field);
}

// The range and decimals are set before the value, since setValue clamps and rounds to those in
// force: with the default maximum of 99.99, a proposed 100 would be cut. The box has no parent
// until AddRow puts it into the form.
QDoubleSpinBox* Centimetres(double value) {
    auto* box = new QDoubleSpinBox;
    box->setLocale(TextLocale());
    box->setRange(kMinFigureCm, kMaxFigureCm);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QCoreApplication::translate("Overview", " см"));
    box->setValue(value);
    return box;
}

} // namespace

std::optional<FigureChoice> AskFigure(QWidget* parent, const FigureChoice& proposed,
                                      bool askFormat) {
    // The hook's answer is returned as it is, without passing through the ranges of the fields
    // below.
    if (FigureHookSlot()) return FigureHookSlot()(proposed, askFormat);
    QDialog dialog(parent);
    dialog.setObjectName("FigureDialog");
    dialog.setWindowTitle(askFormat ? QCoreApplication::translate("Overview", "Экспорт всего")
                                    : QCoreApplication::translate("Overview", "Размер рисунка"));
    dialog.setFont(WindowFont());
    auto* form = new QFormLayout(&dialog);
    // Stays null when the format is not asked, and the code below tests it for that.
    QComboBox* format = nullptr;
    if (askFormat) {
        format = new QComboBox;
        // Each entry carries its enum value as data, so selecting and reading back do not depend
        // on the order of the list.
        for (FigureFormat each : {FigureFormat::Png, FigureFormat::Svg, FigureFormat::Pdf})
            format->addItem(Suffix(each).toUpper(), static_cast<int>(each));
        format->setCurrentIndex(format->findData(static_cast<int>(proposed.format)));
        AddRow(form, QT_TRANSLATE_NOOP("Overview", "&Формат рисунков:"), format);
    }
    QDoubleSpinBox* width = Centimetres(proposed.size.widthCm);
    QDoubleSpinBox* height = Centimetres(proposed.size.heightCm);
    AddRow(form, QT_TRANSLATE_NOOP("Overview", "&Ширина:"), width);
    AddRow(form, QT_TRANSLATE_NOOP("Overview", "&Высота:"), height);
    auto* dpi = new QSpinBox;
    // A spin box stops at 99 by default, so the range has to come before a value such as 300.
    dpi->setRange(kMinDpi, kMaxDpi);
    dpi->setSingleStep(50);
    dpi->setSuffix(QCoreApplication::translate("Overview", " точек на дюйм"));
    dpi->setValue(proposed.size.dpi);
    AddRow(form, QT_TRANSLATE_NOOP("Overview", "&Разрешение PNG:"), dpi);
    auto* pixels = new QLabel;
    form->addRow(pixels);
    // Captures the local pointers by reference, which holds because exec returns before they go
    // out of scope. Without a format field the figure is treated as a PNG.
    const auto update = [&] {
        const bool png =
            !format || format->currentData().toInt() == static_cast<int>(FigureFormat::Png);
        dpi->setEnabled(png);
        // Rounds as the PNG writer does: 16 cm at 300 dots per inch is 1889.76, shown as 1890.
        const auto count = [&](double cm) {
            return static_cast<long long>(std::lround(cm / 2.54 * dpi->value()));
        };
        pixels->setText(png ? QCoreApplication::translate("Overview", "%1 × %2 точек")
                                  .arg(count(width->value()))
                                  .arg(count(height->value()))
                            : QCoreApplication::translate(
                                  "Overview", "Векторный рисунок: разрешение не нужно"));
    };
    // Setting the values above came before any connection, so the first text has to be filled in
    // by hand.
    update();
    QObject::connect(width, &QDoubleSpinBox::valueChanged, &dialog, update);
    QObject::connect(height, &QDoubleSpinBox::valueChanged, &dialog, update);
    QObject::connect(dpi, &QSpinBox::valueChanged, &dialog, update);
    if (format) QObject::connect(format, &QComboBox::currentIndexChanged, &dialog, update);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Starting from the proposal keeps its format when none was asked. The resolution is read even
    // if its field is disabled, so a vector choice still carries the last value.
    FigureChoice chosen = proposed;
    chosen.size = {width->value(), height->value(), dpi->value()};
    if (format) chosen.format = static_cast<FigureFormat>(format->currentData().toInt());
    return chosen;
}

FigureHook SetFigureHook(FigureHook hook) {
    return std::exchange(FigureHookSlot(), std::move(hook));
}

// The hook is given just the proposed folder; parent and caption matter to the dialog alone.
QString AskFolder(QWidget* parent, const QString& caption, const QString& proposed) {
    if (FolderHookSlot()) return FolderHookSlot()(proposed);
    return QFileDialog::getExistingDirectory(parent, caption, proposed);
}

// Hands back the previous hook, so a caller can restore it afterwards; an empty one makes
// AskFolder open the dialog again.
FolderHook SetFolderHook(FolderHook hook) {
    return std::exchange(FolderHookSlot(), std::move(hook));
}

} // namespace ui::overview
