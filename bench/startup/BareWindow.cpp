// The yardstick of the start-up benchmark: a bare Qt main window of the main
// window's size, started the same way, with nothing in it.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare Qt window");
    window.resize(1100, 800);
    window.show();
    return app.exec();
}
