/*
 * Computes a role from a script held in an owned ExpressionEvaluator. Roles have no enabled
 * switch, so evaluator changes and new scripts emit invalidated directly. The evaluator starts
 * watching the proxy once proxyModelCompleted stores it, and is told to watch again after each new
 * script.
 */
#include "proxyroles/expressionrole.h"

#include "expressionevaluator.h"
#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

ExpressionRole::ExpressionRole(QObject *parent)
    : SingleRole(parent), m_evaluator(new ExpressionEvaluator(this))
{
    connect(m_evaluator, &ExpressionEvaluator::changed, this, &ExpressionRole::invalidated);
}

QQmlScriptString ExpressionRole::expression() const
{
    return m_evaluator->script();
}

void ExpressionRole::setExpression(const QQmlScriptString &expression)
{
    if (!m_evaluator->setScript(expression))
        return;
    if (m_proxyModel)
        m_evaluator->watch(*m_proxyModel);
    emit expressionChanged();
    emit invalidated();
}

void ExpressionRole::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    m_proxyModel = &proxyModel;
    m_evaluator->watch(proxyModel);
}

QVariant ExpressionRole::data(const QModelIndex &sourceIndex,
                              const QQmlSortFilterProxyModel &proxyModel)
{
    bool ok = false;
    const QVariant value = m_evaluator->evaluate(sourceIndex, proxyModel, &ok);
    // A failed evaluation gives an invalid QVariant, whatever evaluate returned.
    return ok ? value : QVariant();
}

} // namespace qqsfpm
