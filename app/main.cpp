#include "app/tform1.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TForm1 mainWindow;
    if (const QScreen* screen = mainWindow.screen())
        mainWindow.move(screen->availableGeometry().center() - mainWindow.rect().center());
    mainWindow.show();
    mainWindow.offerRecovery();
    return application.exec();
}
