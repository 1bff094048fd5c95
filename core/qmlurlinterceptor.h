#pragma once

#include <QQmlAbstractUrlInterceptor>

// The front end names its documents without extension ("qrc:/main",
// "qrc:/Pages/OrderList"); the compiled documents are stored with ".qml". This
// maps the one to the other so the engine finds the compiled unit.
class QmlUrlInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl &url, DataType type) override;
};
