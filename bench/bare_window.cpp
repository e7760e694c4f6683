// The floor Qt itself sets: a bare window with a label and a one-second timer, measured
// beside Meridola by scripts/bench.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("Bare Qt window"));
    label.resize(362, 313);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label, [&label] {
        label.setText(QDateTime::currentDateTime().toString(QStringLiteral("hh:mm")));
    });
    timer.start(1000);
    label.show();
    return app.exec();
}
