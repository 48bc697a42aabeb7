// The program: one window, started up in the working directory it was launched from, with the
// station named on the command line if there is one, and the event loop until the window is
// closed. Nothing is saved.

#include "error_dialog.h"
#include "form1.h"
#include "translations.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ui::InstallTranslations(app);
    TForm1 form;
    // A start-up that stops at an error (a missing picture, say) shows it and still opens the
    // window, where a later choice of a month can succeed.
    ui::RunHandler([&] { form.FormCreate(); });
    // `diurnal-temp STATION.json` opens that station, as Ctrl+O would, and `diurnal-temp
    // RECORD.csv` the dialog that makes a station of it. QApplication has taken its own options
    // out of argv; the rest are kept as the system's bytes.
    ui::RunHandler([&] { form.OpenFileArguments({argv + 1, argv + argc}); });
    form.show();
    return QApplication::exec();
}
