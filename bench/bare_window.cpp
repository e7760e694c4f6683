// The floor that Qt itself sets for a window like Meridola's: the same kinds of widgets (a
// 7 x 7 table, two scroll bars, labels, two buttons) in a window of the same size, and nothing
// else. scripts/bench starts it beside Meridola; it also stands for "another program" whose
// title carries the title-bar message. The window's title is the first argument.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QWidget window;
    window.setWindowTitle(args.size() > 1 ? args[1] : QStringLiteral("Floor window"));
    window.setFixedSize(362, 313);

    auto* strip = new QLabel(QStringLiteral("A line of text"), &window);
    strip->setGeometry(8, 8, 345, 17);
    auto* month = new QLabel(QStringLiteral("December"), &window);
    month->setGeometry(24, 35, 159, 27);
    auto* year = new QLabel(QStringLiteral("2026"), &window);
    year->setGeometry(190, 35, 75, 27);

    auto* table = new QTableWidget(7, 7, &window);
    table->setGeometry(32, 85, 295, 153);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::number(r * 7 + c + 1)));

    auto* years = new QScrollBar(Qt::Horizontal, &window);
    years->setGeometry(72, 264, 185, 17);
    auto* months = new QScrollBar(Qt::Horizontal, &window);
    months->setGeometry(72, 288, 185, 17);
    auto* first = new QPushButton(QStringLiteral("&Options"), &window);
    first->setGeometry(264, 263, 89, 21);
    auto* second = new QPushButton(QStringLiteral("E&xit"), &window);
    second->setGeometry(264, 285, 89, 21);

    window.show();
    return app.exec();
}
