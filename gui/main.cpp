#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Quorvane");
    QLabel label("B-files processing software");
    label.show();
    return app.exec();
}
