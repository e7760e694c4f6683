#include "widgets/Accessible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace widgets {

namespace {

// The role a widget is read as, where it is not the one Qt gives its class.
constexpr char kRoleProperty[] = "meridolaAccessibleRole";
constexpr char kChoiceProperty[] = "meridolaReadAsChoice";

// The label's text as its name, its action as the one action.
class ActionLabelAccessible final : public QAccessibleWidget {
public:
    explicit ActionLabelAccessible(ActionLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QString localizedActionDescription(const QString& name) const override {
        if (name == pressAction())
            return label()->actionDescription();
        return QAccessibleWidget::localizedActionDescription(name);
    }
    void doAction(const QString& name) override {
        if (name != pressAction())
            return;
        // Later, from the event loop: the action may open a modal box, and a screen reader
        // waits for the answer to its call.
        QTimer::singleShot(0, label(), [l = QPointer<ActionLabel>(label())] {
            if (l)
                emit l->actionTriggered();
        });
    }

private:
    ActionLabel* label() const { return static_cast<ActionLabel*>(widget()); }
};

// What a bar's position stands for, kept on the bar.
class ValueText final : public QObject {
public:
    ValueText(QAbstractSlider* bar, std::function<QString(int)> text)
        : QObject(bar), m_text(std::move(text)) {}
    QString operator()(int position) const { return m_text(position); }

private:
    std::function<QString(int)> m_text;
};

// A bar read as a spin button: its value as a number, and as the text it stands for.
class ValueTextAccessible final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface {
public:
    ValueTextAccessible(QAbstractSlider* bar, const ValueText* text)
        : QAccessibleWidget(bar, QAccessible::SpinBox), m_text(text) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }

    // Value.
    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

    // Text: the one line it shows, read only, without a selection.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QAbstractSlider* bar() const { return static_cast<QAbstractSlider*>(widget()); }
    QString shown() const { return m_text ? (*m_text)(bar()->value()) : QString(); }
    QPointer<const ValueText> m_text;
};

// A widget read in another role; a label keeps its text as its name.
class RoleAccessible final : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QString text(QAccessible::Text t) const override {
        const auto* l = qobject_cast<const QLabel*>(widget());
        if (t == QAccessible::Name && l && widget()->accessibleName().isEmpty())
            return l->text();
        return QAccessibleWidget::text(t);
    }
};

// A button of a choice: a radio button named by its caption (or its accessible name), without
// the label relation Qt gives every control to the titled frame it lies in.
class ChoiceAccessible final : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString caption = button()->text();
            caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            return caption;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto all = QAccessibleWidget::relations(match);
        all.removeIf([this](const QPair<QAccessibleInterface*, QAccessible::Relation>& r) {
            return r.second == QAccessible::Label && r.first &&
                   r.first->object() == widget()->parentWidget();
        });
        return all;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Gives the view a current item while it has the focus, and takes it away with the focus.
class FocusedCurrent final : public QObject {
public:
    explicit FocusedCurrent(QAbstractItemView* view) : QObject(view), m_view(view) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_view || !m_view->model() || !m_view->selectionModel())
            return false;
        QItemSelectionModel* s = m_view->selectionModel();
        if (event->type() == QEvent::FocusIn) {
            const QModelIndexList selected = s->selectedIndexes();
            QModelIndex index = selected.isEmpty() ? QModelIndex(m_before) : selected.first();
            if (!index.isValid())
                index = m_view->model()->index(0, 0, m_view->rootIndex());
            // Told with the view's own focus, not as a focus of its own before it.
            {
                const QuietChanges quiet{m_view};
                s->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            }
            TellCurrentItemLater(m_view);
        } else if (event->type() == QEvent::FocusOut) {
            m_before = s->currentIndex();
            const QuietChanges quiet{m_view};
            s->clearCurrentIndex();
        }
        return false;
    }

private:
    QAbstractItemView* m_view;
    QPersistentModelIndex m_before;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(ActionLabel::staticMetaObject.className()))
        return new ActionLabelAccessible(static_cast<ActionLabel*>(object));
    // Asked for the widget's own class only: the first answer Qt looks for.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (auto* bar = qobject_cast<QAbstractSlider*>(object)) {
        for (const QObject* child : bar->children()) {
            if (const auto* text = dynamic_cast<const ValueText*>(child))
                return new ValueTextAccessible(bar, text);
        }
    }
    if (object->property(kChoiceProperty).toBool()) {
        if (auto* b = qobject_cast<QAbstractButton*>(object))
            return new ChoiceAccessible(b);
    }
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    const auto r = static_cast<QAccessible::Role>(role.toInt());
    if ((r == QAccessible::Window || r == QAccessible::Dialog) != w->isWindow())
        return nullptr;
    return new RoleAccessible(w, r);
}

void InstallFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

// An interface Qt made for `w` before (an event of its building asks for one) is made again,
// now by the factory.
void Renew(QWidget* w) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w);
    if (made)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void ReadAs(QWidget* w, QAccessible::Role role) {
    InstallFactory();
    w->setProperty(kRoleProperty, int(role));
    Renew(w);
}

// The objects kept quiet, each as often as a QuietChanges holds it, and the handler that was
// in place before the first of them.
QList<const QObject*>& Quiet() {
    static QList<const QObject*> quiet;
    return quiet;
}
QAccessible::UpdateHandler g_handlerBefore = nullptr;

bool IsQuiet(const QObject* o) {
    for (; o; o = o->parent()) {
        if (Quiet().contains(o))
            return true;
    }
    return false;
}

void QuietHandler(QAccessibleEvent* event) {
    if (IsQuiet(event->object()))
        return;
    if (g_handlerBefore) {
        g_handlerBefore(event);
        return;
    }
    // Qt's own way to the screen reader, which an installed handler replaces. (Qt has told
    // the table interfaces of model changes before it called this handler, and does again
    // here; none of the quiet moments changes a model.)
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&QuietHandler);
}

} // namespace

void ReadAsFrame(QWidget* window) {
    ReadAs(window, QAccessible::Window);
}

void ReadAsDialog(QWidget* window) {
    ReadAs(window, QAccessible::Dialog);
}

void ReadAsPanel(QWidget* container) {
    ReadAs(container, QAccessible::Grouping);
}

void ReadAsParagraph(QLabel* label) {
    ReadAs(label, QAccessible::Paragraph);
}

void CurrentItemWhileFocused(QAbstractItemView* view) {
    new FocusedCurrent(view);
    view->selectionModel()->clearCurrentIndex();
}

void ReadAsChoice(QAbstractButton* button) {
    InstallFactory();
    button->setProperty(kChoiceProperty, true);
    Renew(button);
}

void TellCurrentItemLater(QAbstractItemView* view) {
    QTimer::singleShot(0, view, [view] {
        QItemSelectionModel* s = view->selectionModel();
        const QModelIndex index = s ? s->currentIndex() : QModelIndex();
        if (!view->hasFocus() || !index.isValid())
            return;
        // Set again, which the view tells as the focus of that item.
        {
            const QuietChanges quiet{view};
            s->clearCurrentIndex();
        }
        s->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    });
}

void ReadValueAs(QAbstractSlider* bar, std::function<QString(int)> text) {
    InstallFactory();
    new ValueText(bar, std::move(text));
    Renew(bar);
}

QuietChanges::QuietChanges(std::initializer_list<const QObject*> objects) : m_objects(objects) {
    if (Quiet().isEmpty())
        g_handlerBefore = QAccessible::installUpdateHandler(&QuietHandler);
    Quiet() << m_objects;
}

QuietChanges::~QuietChanges() {
    for (const QObject* o : m_objects)
        Quiet().removeOne(o);
    if (Quiet().isEmpty())
        QAccessible::installUpdateHandler(g_handlerBefore);
}

ActionLabel::ActionLabel(QWidget* parent) : QLabel(parent) {
    InstallFactory();
}

} // namespace widgets
