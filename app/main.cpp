// The program: one window, and the event loop until it is closed. Nothing is saved.

#include "error_dialog.h"
#include "form1.h"
#include "january_preset.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TForm1 form;
    ui::RunHandler([&] { StartWithJanuary(form); });
    form.show();
    return QApplication::exec();
}
