#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessible interfaces of the program's own windows and controls (graphical buttons, table
// cells); every other control keeps the toolkit's. Interfaces are made only when assistive
// technology asks, so installing costs nothing at start.
namespace AccessibleFactory {

void install();
QAccessibleInterface *create(const QString &className, QObject *object);

} // namespace AccessibleFactory
