// What a screen reader hears in the date and time dialog: each field named by what it holds
// in the order of the short date pattern, the arrows "Up" and "Down" of their group (and
// usable through the accessibility action, since they never take the focus), the rest named
// as shown. Offscreen, with the fakes.
#include "datetime/DateTimeDialog.h"
#include "datetime/SpinButton.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "support/FakeServices.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

using datetime::DateTimeDialog;
using datetime::SpinButton;

namespace {

QString Name(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QString Value(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Value) : QStringLiteral("<no interface>");
}

// A caption as the user reads it: a mnemonic's "&" dropped.
QString Shown(QString caption) {
    return caption.remove(u'&');
}

} // namespace

class TestDateTimeAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<fakes::ScopedFakes> m_f;
    std::unique_ptr<settings::Options> m_options;
    std::unique_ptr<DateTimeDialog> m_dlg;

    bool open(const QString& pattern) {
        m_f->clock.current = QDateTime(QDate(2026, 12, 22), QTime(15, 7, 9));
        m_f->systemProfile.pattern = pattern;
        m_dlg = std::make_unique<DateTimeDialog>(m_f->services(), *m_options);
        m_dlg->show();
        return QTest::qWaitForWindowActive(m_dlg.get());
    }
    QLineEdit* field(const QString& name) const { return m_dlg->findChild<QLineEdit*>(name); }
    QToolButton* arrow(const char* spin, const char* which) const {
        return m_dlg->findChild<SpinButton*>(spin)->findChild<QToolButton*>(which);
    }

private slots:
    void init() {
        m_f = std::make_unique<fakes::ScopedFakes>();
        m_options = std::make_unique<settings::Options>(m_f->feedback);
    }
    void cleanup() {
        m_dlg.reset();
        m_options.reset();
        m_f.reset();
    }

    // The names follow the order the fields are filled in, so each name goes with the value
    // read out beside it (22 December 2026, 03:07:09 PM).
    void fieldsNamedByWhatTheyHold_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("values");
        const QStringList time{"Hour", "Minute", "Second", "AM/PM"};
        const QStringList timeValues{"03", "07", "09", "PM"};
        QTest::newRow("month first") << "M/d/yy" << (QStringList{"Month", "Day", "Year"} + time)
                                     << (QStringList{"12", "22", "26"} + timeValues);
        QTest::newRow("lower-case m") << "mm/dd/yy" << (QStringList{"Month", "Day", "Year"} + time)
                                      << (QStringList{"12", "22", "26"} + timeValues);
        QTest::newRow("no pattern") << "" << (QStringList{"Month", "Day", "Year"} + time)
                                    << (QStringList{"12", "22", "26"} + timeValues);
        QTest::newRow("day first") << "dd/MM/yyyy" << (QStringList{"Day", "Month", "Year"} + time)
                                   << (QStringList{"22", "12", "26"} + timeValues);
        QTest::newRow("year first") << "yyyy-MM-dd" << (QStringList{"Day", "Month", "Year"} + time)
                                    << (QStringList{"22", "12", "26"} + timeValues);
    }
    void fieldsNamedByWhatTheyHold() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, names);
        QFETCH(QStringList, values);
        QVERIFY(open(pattern));
        const QStringList fields{"txtD_0", "txtD_1", "txtD_2", "txtT_0",
                                 "txtT_1", "txtT_2", "txtT_3"};
        for (qsizetype i = 0; i < fields.size(); ++i) {
            QLineEdit* f = field(fields[i]);
            QVERIFY(f);
            QCOMPARE(Name(f), names[i]);
            QCOMPARE(Value(f), values[i]);
        }
    }

    // Up and Down, inside their group: the parent chain of each arrow reaches the frame that
    // names it, through the spin button that carries the same name.
    void arrowsAreUpAndDownOfTheirGroup_data() {
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("group");
        QTest::newRow("spinD") << "spinD"
                               << "Date";
        QTest::newRow("spinT") << "spinT"
                               << "Time";
    }
    void arrowsAreUpAndDownOfTheirGroup() {
        QFETCH(QString, spin);
        QFETCH(QString, group);
        QVERIFY(open(QStringLiteral("M/d/yy")));
        const QByteArray s = spin.toLatin1();
        const QList<QPair<const char*, QString>> arrows{{"up", "Up"}, {"down", "Down"}};
        for (const auto& [which, name] : arrows) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(arrow(s, which));
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), name);
            QCOMPARE(a->role(), QAccessible::Button);
            QAccessibleInterface* spinIface = a->parent();
            QVERIFY(spinIface);
            QCOMPARE(spinIface->object()->objectName(), spin);
            QCOMPARE(spinIface->text(QAccessible::Name), group);
            QAccessibleInterface* frame = spinIface->parent();
            QVERIFY(frame);
            QCOMPARE(frame->role(), QAccessible::Grouping);
            QCOMPARE(frame->text(QAccessible::Name), group);
            QCOMPARE(frame->parent()->object(), m_dlg.get());
        }
    }

    // The arrows never take the focus; a screen reader presses them through their action,
    // and they step the field that last had the focus just as a click does.
    void arrowsPressedThroughTheirAction_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("after");
        QTest::newRow("day up") << "txtD_1"
                                << "spinD"
                                << "up"
                                << "23";
        QTest::newRow("month down") << "txtD_0"
                                    << "spinD"
                                    << "down"
                                    << "11";
        QTest::newRow("minute up") << "txtT_1"
                                   << "spinT"
                                   << "up"
                                   << "08";
        QTest::newRow("AM/PM down") << "txtT_3"
                                    << "spinT"
                                    << "down"
                                    << "AM";
    }
    void arrowsPressedThroughTheirAction() {
        QFETCH(QString, focus);
        QFETCH(QString, spin);
        QFETCH(QString, which);
        QFETCH(QString, after);
        QVERIFY(open(QStringLiteral("M/d/yy")));
        field(focus)->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(arrow(spin.toLatin1(), which.toLatin1()));
        QVERIFY(a && a->actionInterface());
        QVERIFY(a->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(field(focus)->text(), after);
        QCOMPARE(Value(field(focus)), after);
        QCOMPARE(QApplication::focusWidget(), field(focus));
    }

    // The dialog, its frames, buttons and labels read as the screen shows them; the dialog
    // is described by its explanation.
    void everythingElseNamedAsShown() {
        QVERIFY(open(QStringLiteral("M/d/yy")));
        QCOMPARE(Name(m_dlg.get()), QStringLiteral("Date & Time"));
        auto* label1 = m_dlg->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label1);
        QCOMPARE(QAccessible::queryAccessibleInterface(m_dlg.get())->text(QAccessible::Description),
                 label1->text());
        int checked = 0;
        for (QWidget* w : m_dlg->findChildren<QWidget*>()) {
            QString shown;
            if (qobject_cast<QToolButton*>(w))
                continue; // the arrows, above
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                shown = Shown(b->text());
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                shown = g->title();
            else if (auto* l = qobject_cast<QLabel*>(w))
                shown = l->text();
            if (shown.isEmpty())
                continue;
            QVERIFY2(Name(w) == shown,
                     qPrintable(w->objectName() + QStringLiteral(": ") + Name(w)));
            ++checked;
        }
        // OK, Cancel, Date, Time, the explanation, two "/" and two ":".
        QCOMPARE(checked, 9);
        QCOMPARE(Name(m_dlg->findChild<QWidget*>(QStringLiteral("cmdOK"))), QStringLiteral("OK"));
        QCOMPARE(Name(m_dlg->findChild<QWidget*>(QStringLiteral("lblD_0"))), QStringLiteral("/"));
    }
};

QTEST_MAIN(TestDateTimeAccessibility)
#include "tst_Accessibility.moc"
