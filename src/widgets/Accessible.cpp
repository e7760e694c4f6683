#include "widgets/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>

namespace widgets {

namespace {

constexpr char kFrameProperty[] = "meridolaReadAsFrame";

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

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(ActionLabel::staticMetaObject.className()))
        return new ActionLabelAccessible(static_cast<ActionLabel*>(object));
    auto* w = static_cast<QWidget*>(object);
    if (w->isWindow() && object->property(kFrameProperty).toBool() &&
        className == QLatin1String(object->metaObject()->className()))
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

void InstallFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

} // namespace

void ReadAsFrame(QWidget* window) {
    InstallFactory();
    window->setProperty(kFrameProperty, true);
}

ActionLabel::ActionLabel(QWidget* parent) : QLabel(parent) {
    InstallFactory();
}

} // namespace widgets
