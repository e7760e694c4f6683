// The dialog's caption as a window manager draws it (openbox, on an X server of the test's
// own): whole, as on a window wide enough for any caption, not cut short ("Date… ime").
#include "datetime/DateTimeDialog.h"
#include "settings/Options.h"
#include "support/FakeServices.h"
#include "support/X11TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

xtest::XServer* g_server = nullptr;
std::string g_whyNoServer;

// The frame's title bar once the window manager has framed `w` and drawn the frame, as the
// screen shows it: two grabs in a row alike, not of one colour. A null image if it never was.
QImage TitleBar(QWidget* w) {
    QRect frame;
    const bool framed = xtest::WaitUntil([&] {
        QCoreApplication::processEvents();
        frame = w->frameGeometry();
        return frame.top() < w->geometry().top();
    });
    if (!framed)
        return {};
    const QRect bar(frame.left(), frame.top(), frame.width(), w->geometry().top() - frame.top());
    const auto grab = [&] {
        return w->screen()->grabWindow(0, bar.x(), bar.y(), bar.width(), bar.height()).toImage();
    };
    const auto oneColour = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    };
    QImage last = grab();
    QImage now;
    const bool drawn = xtest::WaitUntil([&] {
        QTest::qWait(50);
        now = grab();
        const bool settled = now == last && !oneColour(now);
        last = now;
        return settled;
    });
    return drawn ? now : QImage();
}

// How many pixels of the bar are near white: openbox draws the caption of the active window
// in white on its blue bar. The icon and the buttons are the same on both windows compared,
// so what differs is the caption's.
int LightPixels(const QImage& bar) {
    int n = 0;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x) {
            const QRgb p = bar.pixel(x, y);
            n += qMin(qRed(p), qMin(qGreen(p), qBlue(p))) > 220 ? 1 : 0; // white, not light blue
        }
    return n;
}

} // namespace

class TstCaptionX11 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (!g_server)
            QSKIP(qPrintable(QStringLiteral("no X server of our own could be started: ") +
                             QString::fromStdString(g_whyNoServer)));
    }

    void captionWhole() {
        fakes::ScopedFakes f;
        settings::Options options(f.feedback);
        // The caption of a dialog with room to spare, the same frame and flags.
        QDialog wide;
        wide.setWindowTitle(QStringLiteral("Date & Time"));
        datetime::DateTimeDialog fDT(f.services(), options);
        wide.setWindowFlags(fDT.windowFlags());
        wide.setFixedSize(400, fDT.height());
        wide.move(20, 20);
        wide.show();
        QVERIFY(QTest::qWaitForWindowActive(&wide));
        const QImage wideBar = TitleBar(&wide);
        QVERIFY2(!wideBar.isNull(), "the wide dialog was not framed, or its frame not drawn");
        const int whole = LightPixels(wideBar);
        wide.hide();
        QVERIFY(whole > 50);

        fDT.move(20, 20);
        fDT.show();
        QVERIFY(QTest::qWaitForWindowActive(&fDT));
        const QImage bar = TitleBar(&fDT);
        QVERIFY2(!bar.isNull(), "the dialog was not framed, or its frame not drawn");
        const int shown = LightPixels(bar);
        if (qAbs(shown - whole) > whole / 20) {
            bar.save(QDir::temp().filePath(QStringLiteral("caption-bar.png")));
            wideBar.save(QDir::temp().filePath(QStringLiteral("caption-wide.png")));
        }
        QVERIFY2(qAbs(shown - whole) <= whole / 20,
                 qPrintable(
                     QStringLiteral(
                         "%1 light pixels, %2 on a wide window (caption-bar.png, caption-wide.png)")
                         .arg(shown)
                         .arg(whole)));
    }
};

int main(int argc, char** argv) {
    return xtest::RunOnOwnServer<TstCaptionX11>(argc, argv, true, g_server, g_whyNoServer);
}

#include "tst_CaptionX11.moc"
