// Placement, client size, always-on-top and bevels (offscreen).
#include "settings/Options.h"
#include "support/FakeServices.h"
#include "widgets/Bevel.h"
#include "widgets/core/Twips.h"
#include "widgets/Placement.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <QWidget>

namespace {

// The three colours carry a full alpha byte because QImage::pixel() returns it too. All three
// differ, so a pixel left unpainted can't pass for a bevel line.
constexpr QRgb kBackground = 0xFFC0C0C0;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kDarkGrey = 0xFF808080;

// Writes the bytes as given: without QIODevice::Text the \r\n of the rows stays \r\n on every
// platform. The file closes when the helper returns, so a later Options::load() finds the whole
// text.
void WriteIni(const fakes::ScopedFakes& f, const QByteArray& text) {
    QFile file(f.settingsDir.iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The widget's client area as a picture at `dpr` device pixels per pixel, painted by `draw`.
template <typename Draw> QImage Paint(QWidget& w, qreal dpr, Draw draw) {
    // The image is sized in device pixels: a 100 x 80 widget at dpr 2 gives 200 x 160.
    QImage img(QSize(qRound(w.width() * dpr), qRound(w.height() * dpr)), QImage::Format_ARGB32);
    // Set before the painter opens, so that the drawing code works in the widget's own coordinates
    // while pixel() still counts device pixels.
    img.setDevicePixelRatio(dpr);
    img.fill(kBackground);
    QPainter p(&img);
    draw(p);
    // The painter has to let go of the image before it is returned.
    p.end();
    return img;
}

// Colours met walking from `from` in steps of (dx, dy), `count` pixels.
QList<QRgb> Walk(const QImage& img, QPoint from, int dx, int dy, int count) {
    // The list keeps the walking order, so the expected lists must run the same way: from (15, 30)
    // with dx 1 and count 5 it holds x = 15 to 19. The whole walk must lie inside the image.
    QList<QRgb> out;
    for (int i = 0; i < count; ++i)
        out.append(img.pixel(from.x() + i * dx, from.y() + i * dy));
    return out;
}

} // namespace

// The placement tests go from stored settings to a window position in twips, 15 to the pixel. The
// bevel tests paint into an image and read single pixels, which pins both the colour and the exact
// place of a line.
class TstWindowServices : public QObject {
    Q_OBJECT

private slots:
    void readPlacement_data();
    void readPlacement();
    void placeWindow_data();
    void placeWindow();
    void setClientSizeKeepsCorner();
    void topmostGoesThroughTheService();
    void windowBevel_data();
    void windowBevel();
    void controlBevel_data();
    void controlBevel();
    void ringsByThickness_data();
    void ringsByThickness();
};

void TstWindowServices::readPlacement_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");

    QTest::newRow("no file") << QByteArray() << 0 << 0 << 0;
    // The blank after the equals sign is part of the case: " 1500" has to read as 1500.
    QTest::newRow("all three") << QByteArray("[POSITION]\r\nCentre=1\r\nLeft= 1500\r\nTop= 750\r\n")
                               << 1 << 1500 << 750;
    QTest::newRow("negative reads as 0")
        << QByteArray("[POSITION]\r\nLeft=-300\r\nTop=-15\r\n") << 0 << 0 << 0;
    // A flag: -1, as several Windows programs write true, centres (placeWindow).
    QTest::newRow("Centre -1 kept") << QByteArray("[POSITION]\r\nCentre=-1\r\n") << -1 << 0 << 0;
    // Keys are looked up in their own section, also when another section comes first.
    QTest::newRow("other section ignored")
        << QByteArray("[ON_TOP]\r\nFloat=1\r\n[POSITION]\r\nTop=45\r\n") << 0 << 0 << 45;
}

void TstWindowServices::readPlacement() {
    QFETCH(QByteArray, ini);
    QFETCH(int, centre);
    QFETCH(int, left);
    QFETCH(int, top);

    fakes::ScopedFakes f;
    // An empty row means no file at all, not an empty one.
    if (!ini.isEmpty())
        WriteIni(f, ini);
    // The fakes supply the feedback object and the settings folder, and the file must be there
    // before load().
    settings::Options options(f.feedback);
    options.load();
    QCOMPARE(options.value(settings::keys::PositionCentre), centre);
    QCOMPARE(options.value(settings::keys::PositionLeft), left);
    QCOMPARE(options.value(settings::keys::PositionTop), top);
}

void TstWindowServices::placeWindow_data() {
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("centred");

    QTest::newRow("remembered") << 0 << 1500 << 750 << false;
    QTest::newRow("top-left corner") << 0 << 0 << 0 << false;
    // 60000 and 45000 twips are 4000 and 3000 pixels; the position is expected unchanged, not
    // pulled back.
    QTest::newRow("beyond the screen, kept") << 0 << 60000 << 45000 << false;
    // Left and Top are filled in here to show that centring overrides them.
    QTest::newRow("centred") << 1 << 1500 << 750 << true;
    QTest::newRow("centred by -1") << -1 << 1500 << 750 << true;
}

void TstWindowServices::placeWindow() {
    QFETCH(int, centre);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, centred);

    fakes::ScopedFakes f;
    settings::Options options(f.feedback);
    options.setValue(settings::keys::PositionCentre, centre);
    options.setValue(settings::keys::PositionLeft, left);
    options.setValue(settings::keys::PositionTop, top);
    QWidget w;
    // The size comes before the placing, because centring works from the size of the frame.
    widgets::SetClientSize(&w, 5435, 4700);
    widgets::PlaceWindow(&w, options, f.services().windowSystem());

    // The origin of the screen counts, as it need not be (0, 0). With a screen 800 wide at x = 0
    // and a frame of 362, the left edge belongs at (800 - 362) / 2 = 219.
    const QRect screen = w.screen()->geometry();
    const QRect frame = w.frameGeometry();
    if (centred) {
        QCOMPARE(frame.x(), screen.x() + (screen.width() - frame.width()) / 2);
        QCOMPARE(frame.y(), screen.y() + (screen.height() - frame.height()) / 2);
    } else {
        // For the first row 1500 and 750 twips give the point (100, 50).
        QCOMPARE(frame.topLeft(),
                 QPoint(widgets::TwipsToPixels(left), widgets::TwipsToPixels(top)));
    }
}

void TstWindowServices::setClientSizeKeepsCorner() {
    QWidget w;
    w.move(40, 30);
    // 8895 / 15 = 593 and 6330 / 15 = 422 exactly. The size below leaves a remainder, 5435 / 15 =
    // 362.33, and the fraction is dropped. One call comes before the window is shown and one
    // after, since the corner must hold in both states.
    widgets::SetClientSize(&w, 8895, 6330);
    QCOMPARE(w.size(), QSize(593, 422));
    QCOMPARE(w.pos(), QPoint(40, 30));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    widgets::SetClientSize(&w, 5435, 4700);
    QCOMPARE(w.size(), QSize(362, 313));
    QCOMPARE(w.pos(), QPoint(40, 30));
}

void TstWindowServices::topmostGoesThroughTheService() {
    fakes::ScopedFakes f;
    QWidget w;
    f.services().onTop().setTopmost(&w, true);
    QVERIFY(f.topmost.isTopmost(&w));
    f.services().onTop().setTopmost(&w, false);
    QVERIFY(!f.topmost.isTopmost(&w));
    // Changing the topmost state must not show the window as a side effect.
    QVERIFY(!w.isVisible());
    // No window: nothing is asked of the adaptor.
    f.services().onTop().setTopmost(nullptr, false);
    // Two calls, one for each setting of the real window.
    QCOMPARE(f.topmost.calls, 2);
}

void TstWindowServices::windowBevel_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("96 dpi") << 1.0;
    QTest::newRow("HiDPI x2") << 2.0;
}

// Three raised rings, the outermost on the client area's edge: white top and left, dark
// grey bottom and right, each one device pixel wide.
void TstWindowServices::windowBevel() {
    QFETCH(qreal, dpr);
    QWidget w;
    w.resize(100, 80);
    const QImage img = Paint(w, dpr, [&](QPainter& p) { widgets::DrawWindowBevel(&w, p); });
    // Rings lie one logical pixel apart, so at dpr 2 they start at device pixels 0, 2 and 4.
    const int step = int(dpr); // device pixels between rings
    const int width = img.width();
    const int height = img.height();
    // The sides are probed at their middles, away from the corners where the two colours meet.
    const int midX = width / 2;
    const int midY = height / 2;

    for (int ring = 0; ring < 3; ++ring) {
        const int in = ring * step;
        QCOMPARE(img.pixel(in, midY), kWhite);                 // left
        QCOMPARE(img.pixel(midX, in), kWhite);                 // top
        QCOMPARE(img.pixel(width - 1 - in, midY), kDarkGrey);  // right
        QCOMPARE(img.pixel(midX, height - 1 - in), kDarkGrey); // bottom
        // At dpr 1 the neighbouring pixel belongs to the next ring, so the width can only be
        // tested at a higher ratio.
        if (step > 1) {                                        // one device pixel wide
            QCOMPARE(img.pixel(in + 1, midY), kBackground);
            QCOMPARE(img.pixel(width - 2 - in, midY), kBackground);
        }
    }
    // Nothing further in.
    QCOMPARE(img.pixel(3 * step, midY), kBackground);
    QCOMPARE(img.pixel(width - 1 - 3 * step, midY), kBackground);
    QCOMPARE(img.pixel(midX, midY), kBackground);
}

void TstWindowServices::controlBevel_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("96 dpi") << 1.0;
    QTest::newRow("HiDPI x2") << 2.0;
}

// One sunken ring just outside the control: dark grey top and left, white bottom and right.
void TstWindowServices::controlBevel() {
    QFETCH(qreal, dpr);
    QWidget w;
    w.resize(100, 80);
    QWidget* c = new QWidget(&w);
    // The control covers pixels 50 to 69 across and 40 to 49 down.
    c->setGeometry(50, 40, 20, 10);
    const QImage img = Paint(w, dpr, [&](QPainter& p) { widgets::DrawControlBevel(&w, p, c); });

    const int d = int(dpr);
    // Device pixels of the ring: the last one before the control on the left and top, the
    // first one after it on the right and bottom.
    const int left = 49 * d;
    const int top = 39 * d;
    // The ring lies on the outer edge of the logical pixel around the control. At dpr 2 the left
    // line is 49 * 2 = 98, the first half of pixel 49, and the right line is 70 * 2 + 1 = 141, the
    // second half of pixel 70.
    const int right = 70 * d + d - 1;
    const int bottom = 50 * d + d - 1;
    const int midY = 45 * d;
    const int midX = 60 * d;
    QCOMPARE(img.pixel(left, midY), kDarkGrey);
    QCOMPARE(img.pixel(midX, top), kDarkGrey);
    QCOMPARE(img.pixel(right, midY), kWhite);
    QCOMPARE(img.pixel(midX, bottom), kWhite);
    // One ring only, one device pixel wide.
    QCOMPARE(img.pixel(left - 1, midY), kBackground);
    QCOMPARE(img.pixel(right + 1, midY), kBackground);
    QCOMPARE(img.pixel(midX, top - 1), kBackground);
    QCOMPARE(img.pixel(midX, bottom + 1), kBackground);
    if (d == 1) { // at 96 dpi the ring touches the control on all four sides
        QCOMPARE(left + 1, 50);
        QCOMPARE(right - 1, 69);
    }
    // The corners close the ring.
    QCOMPARE(img.pixel(left, top), kDarkGrey);
    // Only the two corners where both sides share a colour are tested.
    QCOMPARE(img.pixel(right, bottom), kWhite);
}

void TstWindowServices::ringsByThickness_data() {
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("rings");
    QTest::addColumn<int>("stored"); // the thickness left in the record

    // One ring is drawn for each full 15 twips: 29 gives 1, 30 gives 2 and 50 gives 3. Zero and
    // negative values are raised to 15 first, so one ring remains.
    QTest::newRow("0 is raised to 15") << 0 << 1 << 15;
    QTest::newRow("negative is raised to 15") << -30 << 1 << 15;
    QTest::newRow("20") << 20 << 1 << 20;
    QTest::newRow("29") << 29 << 1 << 29;
    QTest::newRow("30") << 30 << 2 << 30;
    QTest::newRow("50") << 50 << 3 << 50;
}

void TstWindowServices::ringsByThickness() {
    QFETCH(int, thickness);
    QFETCH(int, rings);
    QFETCH(int, stored);

    QWidget w;
    w.resize(60, 60);
    widgets::BevelRect r;
    // In pixels the rectangle runs from 20 up to 40, so the rings outside it start at 19 and go
    // down, and start at 40 and go up.
    r.Left = r.Top = 20 * 15;
    r.Right = r.Bottom = 40 * 15;
    r.SideThickness = r.EndThickness = thickness;
    r.UpperColour = 0x00FF0000; // blue, as 0x00BBGGRR
    r.LowerColour = 0x000000FF; // red
    // DrawBevel corrects the thickness in the record itself, so the stored values can be compared
    // only after the painting.
    const QImage img = Paint(w, 1.0, [&](QPainter& p) { widgets::DrawBevel(&w, p, r); });
    QCOMPARE(r.SideThickness, stored);
    QCOMPARE(r.EndThickness, stored);

    QList<QRgb> expectLeft, expectRight;
    // Ring 0 touches the rectangle. The left walk goes towards it, hence prepend, and the right
    // walk goes away from it, hence append. Two rings give three background pixels then two blue
    // ones on the left, and two red ones then three background pixels on the right.
    for (int i = 0; i < 5; ++i) {
        expectLeft.prepend(i < rings ? 0xFF0000FF : kBackground);
        expectRight.append(i < rings ? 0xFFFF0000 : kBackground);
    }
    QCOMPARE(Walk(img, QPoint(15, 30), 1, 0, 5), expectLeft);  // pixels 15..19
    QCOMPARE(Walk(img, QPoint(40, 30), 1, 0, 5), expectRight); // pixels 40..44
    // The same lists serve top and bottom, as the upper colour is shared by left and top and the
    // lower one by right and bottom.
    QCOMPARE(Walk(img, QPoint(30, 15), 0, 1, 5), expectLeft);
    QCOMPARE(Walk(img, QPoint(30, 40), 0, 1, 5), expectRight);
}

// The tests create widgets, so they need the application object that this macro sets up.
QTEST_MAIN(TstWindowServices)
#include "tst_windowservices.moc"
