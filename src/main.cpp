// Dotwright: a desktop editor for tactile graphics.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dotwright");
    QMainWindow window;
    window.setObjectName("WinDWmain");
    window.setWindowTitle("Dotwright");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
