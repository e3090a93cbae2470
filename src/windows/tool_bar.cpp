/*
 * Sets up a window's tool bar and fills it with icon-only buttons. setUpToolBar is called on the
 * bar first; addToolButton is then called once per action and returns the button Qt made for that
 * action.
 */
#include "windows/tool_bar.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace tarvelo {

namespace {
constexpr int kGlyphSize = 16;
}

void setUpToolBar(QToolBar* bar, int indent)
{
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(kGlyphSize, kGlyphSize));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContentsMargins(indent, 0, 0, 0);
    bar->setAccessibleName(QStringLiteral("ツールバー"));
}

QToolButton* addToolButton(QToolBar* bar, QAction* action, QSize size)
{
    bar->addAction(action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setFixedSize(size);
    button->setAutoRaise(true);
    // The tool tip is read once, here, so a tool tip changed later does not rename the button.
    button->setAccessibleName(action->toolTip());
    return button;
}

} // namespace tarvelo
