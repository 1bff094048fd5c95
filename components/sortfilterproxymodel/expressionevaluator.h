#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlScriptString>
#include <QVector>

class QQmlExpression;

namespace qqsfpm {

class QQmlSortFilterProxyModel;

// Evaluates an element's script for rows of a proxy model. The script runs in
// a context whose parent is the element's own QML context, where every role
// name holds the row's value, `index` the source row and `model` a map of
// them all (a pair of rows: `modelLeft` and `modelRight`). One context per
// kind is kept and refilled, since building contexts per row is slow.
class ExpressionEvaluator : public QObject
{
    Q_OBJECT

public:
    explicit ExpressionEvaluator(QObject *element);

    QQmlScriptString script() const { return m_script; }
    // Returns false when the script did not change.
    bool setScript(const QQmlScriptString &script);

    // Evaluates the script once with change notification, so that a change
    // of anything the script reads emits changed().
    void watch(const QQmlSortFilterProxyModel &proxyModel);

    QVariant evaluate(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel,
                      bool *ok);
    QVariant evaluate(const QModelIndex &left, const QModelIndex &right,
                      const QQmlSortFilterProxyModel &proxyModel, bool *ok);
    // The result as a boolean; a failure is logged and gives `fallback`.
    bool evaluateBool(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel,
                      bool fallback);
    bool evaluateBool(const QModelIndex &left, const QModelIndex &right,
                      const QQmlSortFilterProxyModel &proxyModel, bool fallback);

signals:
    void changed();

private:
    struct Evaluation
    {
        QPointer<QQmlContext> context;
        QQmlExpression *expression = nullptr;
        int revision = -1;
    };

    bool prepare(Evaluation &evaluation, const QQmlSortFilterProxyModel &proxyModel);
    void refreshRoles(const QQmlSortFilterProxyModel &proxyModel);
    void findReadNames(const QString &scriptText);
    QVariantMap rowValues(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel,
                          QVector<QQmlContext::PropertyPair> *properties) const;
    QVariant run(Evaluation &evaluation, bool *ok);
    bool toBool(const Evaluation &evaluation, const QVariant &result, bool ok, bool fallback) const;
    void reset();
    void onWatchedValueChanged();

    QObject *m_element;
    QQmlScriptString m_script;
    QVector<QPair<int, QString>> m_roles;
    // What the script's text names, so that a row fills only those.
    QVector<QPair<int, QString>> m_readRoles;
    bool m_readsModel = true;
    int m_rolesRevision = -1;
    Evaluation m_row;
    Evaluation m_pair;
    Evaluation m_watch;
    QPointer<QQmlSortFilterProxyModel> m_watchedModel;
};

} // namespace qqsfpm
