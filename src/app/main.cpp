#include "app/application.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    // Numbers are read and written with the locale's decimal separator.
    std::setlocale(LC_NUMERIC, "");
    tarvelo::prepareApplication();
    tarvelo::Application application;
    application.show();
    return QApplication::exec();
}
