// The faces of the windows and the fitting of a text to its strip.
#include "widgets/Colours.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <cmath>

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    // The largest half-point size that fits, from the design size down; widths here grow
    // with the size as text does (7 pixels a point, rounded up), or jump (hinting).
    void fit_data() {
        QTest::addColumn<qreal>("design");
        QTest::addColumn<qreal>("minimum");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("perPoint");
        QTest::addColumn<qreal>("fitted");
        QTest::newRow("fits at the design size") << 8.0 << 1.0 << 345 << 40 << 8.0;
        QTest::newRow("exactly at the design size") << 8.0 << 1.0 << 320 << 40 << 8.0;
        QTest::newRow("one step down") << 8.0 << 1.0 << 319 << 40 << 7.5;
        QTest::newRow("several steps") << 8.0 << 1.0 << 345 << 60 << 5.5;
        QTest::newRow("never below the minimum") << 8.0 << 4.0 << 10 << 60 << 4.0;
        QTest::newRow("an 18 pt heading") << 18.0 << 6.0 << 159 << 10 << 15.5;
    }
    void fit() {
        QFETCH(qreal, design);
        QFETCH(qreal, minimum);
        QFETCH(int, available);
        QFETCH(int, perPoint);
        QFETCH(qreal, fitted);
        int calls = 0;
        const auto widthAt = [&](qreal points) {
            ++calls;
            return int(std::ceil(points * perPoint));
        };
        QCOMPARE(widgets::FitPointSize(design, minimum, available, widthAt), fitted);
        QVERIFY(calls <= int((design - minimum) * 2) + 1);
    }

    // Real metrics: the fitted size is the largest at which the text fits.
    void fitWithRealMetrics() {
        const QString text =
            QStringLiteral("Strewth mates! It's a smidgeon more before half past twelve.");
        const QFont face = widgets::DefaultFace();
        const auto widthAt = [&](qreal points) {
            return QFontMetrics(widgets::AtPoints(face, points)).horizontalAdvance(text);
        };
        const int available = 300;
        const qreal fitted = widgets::FitPointSize(8, 1, available, widthAt);
        QVERIFY(widthAt(fitted) <= available);
        if (fitted < 8)
            QVERIFY(widthAt(fitted + 0.5) > available);
    }

    // A text fitted on its own: at the design size when it fits, smaller when it must be, and
    // at the smallest readable size cut short with an ellipsis when even that is too wide;
    // never smaller than that, and never wider than the room.
    void fitText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("size"); // "design", "smaller" or "smallest"
        QTest::addColumn<bool>("elided");
        const QString sentence = QStringLiteral("Struth! It's about a quarter past ten.");
        const int design = QFontMetrics(widgets::DefaultFace()).horizontalAdvance(sentence);
        QTest::newRow("fits") << sentence << design << "design" << false;
        QTest::newRow("a little too wide") << sentence << design - 10 << "smaller" << false;
        QTest::newRow("far too wide") << sentence << design / 3 << "smallest" << true;
        QTest::newRow("one long word") << QString(53, u'W') << 345 << "smallest" << true;
    }
    void fitText() {
        QFETCH(QString, text);
        QFETCH(int, available);
        QFETCH(QString, size);
        QFETCH(bool, elided);
        const QFont face = widgets::DefaultFace();
        const widgets::FittedText fitted =
            widgets::FitText(face, widgets::kSmallestReadablePoints, available, text);
        const qreal points = fitted.font.pointSizeF();
        if (size == u"design")
            QCOMPARE(points, face.pointSizeF());
        else if (size == u"smallest")
            QCOMPARE(points, widgets::kSmallestReadablePoints);
        else
            QVERIFY(points < face.pointSizeF() && points > widgets::kSmallestReadablePoints);
        QCOMPARE(fitted.elided, elided);
        QCOMPARE(fitted.text == text, !elided);
        if (elided)
            QVERIFY(fitted.text.endsWith(u'…'));
        QVERIFY(QFontMetrics(fitted.font).horizontalAdvance(fitted.text) <= available);
    }

    // Nothing of the application font comes through: not its family, size, weight or slant.
    void layoutFontIgnoresTheApplicationFont() {
        const QFont before = widgets::DefaultFace();
        QFont big(QStringLiteral("DejaVu Serif"), 13, QFont::Bold, true);
        big.setUnderline(true);
        const QFont saved = QApplication::font();
        QApplication::setFont(big);
        const QFont after = widgets::DefaultFace();
        QApplication::setFont(saved);
        QCOMPARE(after, before);
        QCOMPARE(after.resolve(big), before);
        QCOMPARE(after.pointSizeF(), 8.0);
        QCOMPARE(after.weight(), QFont::Normal);
        QVERIFY(!after.italic());
        QVERIFY(!after.underline());
    }

    void contrast_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0xC0C0C0) << QColor(0xC0C0C0) << 1.0;
        // The dark theme: white text on the light grey panels.
        QTest::newRow("white on light grey") << QColor(Qt::white) << QColor(0xC0C0C0) << 1.81;
        QTest::newRow("blue on light grey") << QColor(0x0000FF) << QColor(0xC0C0C0) << 4.72;
        QTest::newRow("black on light grey") << QColor(Qt::black) << QColor(0xC0C0C0) << 11.54;
        QTest::newRow("dark grey on light grey") << QColor(0x808080) << QColor(0xC0C0C0) << 2.17;
        QTest::newRow("order does not matter") << QColor(0xC0C0C0) << QColor(Qt::black) << 11.54;
    }
    void contrast() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(widgets::ContrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(widgets::ContrastRatio(a, b))));
    }

    // Every role of every group is set, so nothing of a desktop theme shows through.
    void classicPaletteIsComplete() {
        const QPalette p = widgets::ClassicPalette();
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                if (r == QPalette::NoRole)
                    continue;
                QVERIFY2(p.isBrushSet(QPalette::ColorGroup(g), QPalette::ColorRole(r)),
                         qPrintable(QStringLiteral("group %1 role %2").arg(g).arg(r)));
            }
        QCOMPARE(p.color(QPalette::Active, QPalette::Window), QColor(0xC0C0C0));
        QCOMPARE(p.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(p.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        QCOMPARE(p.color(QPalette::Active, QPalette::Highlight), QColor(0x0000FF));
        QCOMPARE(p.color(QPalette::Disabled, QPalette::WindowText), QColor(0x808080));
        // Texts on their own backgrounds, enabled: at least 4.5:1.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            QVERIFY(widgets::ContrastRatio(p.color(g, QPalette::WindowText),
                                           p.color(g, QPalette::Window)) >= 4.5);
            QVERIFY(widgets::ContrastRatio(p.color(g, QPalette::Text),
                                           p.color(g, QPalette::Base)) >= 4.5);
            QVERIFY(widgets::ContrastRatio(p.color(g, QPalette::ButtonText),
                                           p.color(g, QPalette::Button)) >= 4.5);
            QVERIFY(widgets::ContrastRatio(p.color(g, QPalette::HighlightedText),
                                           p.color(g, QPalette::Highlight)) >= 4.5);
        }
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
