// What a screen reader hears in the options dialog: every control named as it is shown,
// the caption-less and the nested controls named by what stands beside or around them, and
// the settings described by the labels that explain them. Offscreen, with the fakes.
#include "options/OptionsDialog.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "support/FakeServices.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using options::OptionsDialog;

namespace {

QAccessibleInterface* Iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QString Name(QObject* o) {
    QAccessibleInterface* a = Iface(o);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QString Description(QObject* o) {
    QAccessibleInterface* a = Iface(o);
    return a ? a->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

// A caption as the user reads it: a mnemonic's "&" dropped, "&&" read as "&".
QString Shown(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

} // namespace

class TestOptionsAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<fakes::ScopedFakes> m_f;
    std::unique_ptr<settings::Options> m_options;
    std::unique_ptr<OptionsDialog> m_dlg;

    QWidget* find(const QString& name) const {
        if (name == QLatin1String("fOpts"))
            return m_dlg.get();
        QWidget* w = m_dlg->findChild<QWidget*>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }

private slots:
    void init() {
        m_f = std::make_unique<fakes::ScopedFakes>();
        m_f->clock.set(QDate(2026, 12, 22), QTime(10, 15, 30));
        m_options = std::make_unique<settings::Options>(m_f->feedback);
        m_dlg = std::make_unique<OptionsDialog>(m_f->services(), *m_options);
        m_dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
    }
    void cleanup() {
        m_dlg.reset();
        m_options.reset();
        m_f.reset();
    }

    // Buttons, check boxes, option buttons, frames and labels carry their caption or text
    // as the name, without the mnemonic's "&"; nothing a user can reach is left unnamed.
    void everyControlIsNamedAsShown() {
        int checked = 0;
        for (QWidget* w : m_dlg->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            QString shown;
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                shown = Shown(b->text());
            else if (name.startsWith(QLatin1String("Frame1_")) && name != u"Frame1_3")
                continue; // the frame of a list: the list carries its caption (below)
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                shown = Shown(g->title());
            else if (auto* l = qobject_cast<QLabel*>(w))
                shown = l->text();
            else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QListWidget*>(w))
                shown = QString(); // named by their frame (see below)
            else
                continue; // viewports, scroll bars of the lists, the drawn rectangle
            if (!shown.isEmpty()) {
                QVERIFY2(Name(w) == shown, qPrintable(name + QStringLiteral(": ") + Name(w)));
                ++checked;
            } else {
                QVERIFY2(!Name(w).isEmpty(), qPrintable(name + QStringLiteral(" has no name")));
            }
        }
        QVERIFY(checked > 45);
    }

    // Where the control's own text does not name it: the ribbon buttons, the list boxes, the
    // text box, the frames inside the -CEDANT frame, the indicator whose caption is clipped.
    void namesBesideOrAround_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("dialog") << "fOpts"
                                << "Options";
        QTest::newRow("Groupy_0") << "Groupy_0"
                                  << "Edit Greeting";
        QTest::newRow("Groupy_1") << "Groupy_1"
                                  << "Edit Small Int.";
        QTest::newRow("Groupy_2") << "Groupy_2"
                                  << "Edit About";
        QTest::newRow("Groupy_3") << "Groupy_3"
                                  << "Edit (Pre)cedant";
        QTest::newRow("List_0") << "List_0"
                                << "GREETING:";
        QTest::newRow("List_1") << "List_1"
                                << "SMALL INTERVAL:";
        QTest::newRow("List_2") << "List_2"
                                << "ABOUT:";
        QTest::newRow("Text1") << "Text1"
                               << "Replacement text";
        QTest::newRow("Frame3D4 inside Frame1_3") << "Frame3D4"
                                                  << "PREcedant:";
        QTest::newRow("Frame3D5 inside Frame1_3") << "Frame3D5"
                                                  << "ANTEcedant:";
        QTest::newRow("ChkINI, caption before its box") << "ChkINI"
                                                        << "If so, this is on:";
        QTest::newRow("cmdINI, mnemonic") << "cmdINI"
                                          << "If not, click here.";
    }
    void namesBesideOrAround() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget* w = find(control);
        QVERIFY(w);
        QCOMPARE(Name(w), name);
    }

    // The ribbon buttons show nothing: each takes the text of the label beside it, and the
    // labels stay what the screen shows.
    void ribbonButtonsTakeTheirLabels() {
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(m_dlg->ui.Groupy[k]->text(), QString());
            QCOMPARE(Name(m_dlg->ui.Groupy[k]), m_dlg->ui.Label3[k]->text());
            QAccessibleInterface* parent = Iface(m_dlg->ui.Groupy[k])->parent();
            QVERIFY(parent);
            QCOMPARE(parent->text(QAccessible::Name), QStringLiteral("Edit text:"));
        }
        // The text box keeps its name whichever list is being edited.
        QTest::mouseClick(m_dlg->ui.Groupy[2], Qt::LeftButton);
        QCOMPARE(m_dlg->CurList, 2);
        QCOMPARE(Name(m_dlg->ui.Text1), QStringLiteral("Replacement text"));
    }

    // Each setting is described by the explanatory labels of its frame, in reading order.
    void settingsDescribedByTheirLabels_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("List_0") << "List_0" << QStringList{"Label2_0"};
        QTest::newRow("List_1") << "List_1" << QStringList{"Label2_1"};
        QTest::newRow("List_2") << "List_2" << QStringList{"Label2_2"};
        QTest::newRow("OptPRE_0") << "OptPRE_0" << QStringList{"Label2_3"};
        QTest::newRow("OptPRE_1") << "OptPRE_1" << QStringList{"Label2_3"};
        QTest::newRow("OptAfter_0") << "OptAfter_0" << QStringList{"Label2_4"};
        QTest::newRow("OptAfter_1") << "OptAfter_1" << QStringList{"Label2_4"};
        QTest::newRow("OptPunct_0") << "OptPunct_0" << QStringList{"Label5"};
        QTest::newRow("OptPunct_1") << "OptPunct_1" << QStringList{"Label5"};
        QTest::newRow("cmdTT") << "cmdTT" << QStringList{"Label6_5"};
        QTest::newRow("ChkFloat") << "ChkFloat" << QStringList{"Label4_0", "Label4_1"};
        QTest::newRow("ChkINI") << "ChkINI" << QStringList{"Label6_3"};
        QTest::newRow("ChkCenta") << "ChkCenta" << QStringList{"Label6_4"};
        QTest::newRow("ChkTitleBar") << "ChkTitleBar" << QStringList{"Label6_0", "Label6_1"};
        QTest::newRow("OptTimeType_0") << "OptTimeType_0" << QStringList{"Label6_2"};
        QTest::newRow("OptTimeType_1") << "OptTimeType_1" << QStringList{"Label6_2"};
    }
    void settingsDescribedByTheirLabels() {
        QFETCH(QString, control);
        QFETCH(QStringList, labels);
        QWidget* w = find(control);
        QVERIFY(w);
        QStringList texts;
        for (const QString& l : labels) {
            auto* label = qobject_cast<QLabel*>(find(l));
            QVERIFY(label);
            // The label and the control share a frame: the description is what sits beside.
            QCOMPARE(label->parentWidget(), w->parentWidget());
            texts << label->text();
        }
        QCOMPARE(Description(w), texts.join(u' '));
    }

    // Nothing is said twice: no control's name is repeated by a container around it or by its
    // own description (a tooltip stands in for a missing description), and the explanation of
    // the check box is not said with the button beside it.
    void nothingSaidTwice() {
        int checked = 0;
        for (QWidget* w : m_dlg->findChildren<QWidget*>()) {
            QAccessibleInterface* a = Iface(w);
            const QString name = a ? a->text(QAccessible::Name) : QString();
            if (name.isEmpty())
                continue;
            ++checked;
            QVERIFY2(a->text(QAccessible::Description) != name,
                     qPrintable(w->objectName() + QStringLiteral(" is described by its name")));
            for (QAccessibleInterface* up = a->parent(); up; up = up->parent()) {
                QVERIFY2(up->text(QAccessible::Name) != name,
                         qPrintable(w->objectName() + QStringLiteral(" is named as a container")));
                if (up->object() == m_dlg.get())
                    break;
            }
        }
        QVERIFY(checked > 50);
        QVERIFY(!Description(m_dlg->ui.cmdINI).contains(m_dlg->ui.Label6[3]->text()));
    }

    // A choice is not labelled by the frame around it (which is said once, as the panel
    // around it), and is a radio button that says whether it is chosen: the ten option
    // buttons and the four ribbon buttons.
    void choicesNotLabelledByTheirFrame() {
        int choices = 0;
        for (QAbstractButton* b : m_dlg->findChildren<QAbstractButton*>()) {
            QAccessibleInterface* a = Iface(b);
            if (a->role() != QAccessible::RadioButton)
                continue;
            ++choices;
            for (const auto& rel : a->relations(QAccessible::Label))
                QVERIFY2(rel.first->object() != b->parentWidget(), qPrintable(b->objectName()));
            QCOMPARE(a->state().checked, b->isChecked());
        }
        QCOMPARE(choices, 14);
        QCOMPARE(Name(m_dlg->ui.OptPunct[1]), QStringLiteral("Period:"));
    }

    // The dialog is a dialog to a screen reader, with a name of its own (its caption is the
    // main window's), described by the text at its top. The texts that describe a control
    // are not read again among the dialog's labels: they are paragraphs.
    void readAsADialog() {
        QAccessibleInterface* d = Iface(m_dlg.get());
        QCOMPARE(d->role(), QAccessible::Dialog);
        QCOMPARE(d->text(QAccessible::Name), QStringLiteral("Options"));
        QCOMPARE(d->text(QAccessible::Description), m_dlg->ui.Label1->text());
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Meridola!"));
        for (QLabel* l :
             {m_dlg->ui.Label1, m_dlg->ui.Label5, m_dlg->ui.Label6[3], m_dlg->ui.Label4[0]}) {
            QCOMPARE(Iface(l)->role(), QAccessible::Paragraph);
            QCOMPARE(Name(l), l->text());
        }
    }

    // The explanation of the indicator, word for word as the frame shows it.
    void indicatorDescription() {
        QCOMPARE(
            Description(m_dlg->ui.ChkINI),
            QStringLiteral("If MERIDOLA! is installed in your WIN.INI file, this box is checked."));
        QCOMPARE(Description(m_dlg->ui.ChkTitleBar),
                 QStringLiteral("This function enables the MERIDOLA! message to be displayed on "
                                "the title bar of your currently active window. The message "
                                "isn't sent to the other window unless MERIDOLA! is iconised."));
    }
};

QTEST_MAIN(TestOptionsAccessibility)
#include "tst_Accessibility.moc"
