#pragma once
// The reads of a table's rows of a project: the statements every loader and store starts from.

#include <QString>
#include <QStringList>

class TQuery;
struct ProjectKey;

// Runs "SELECT <columns> FROM <table> WHERE <the open project's key><rest>" on q; false, with
// nothing run, while no project key is set.
bool SelectOfProject(TQuery &q, const QString &columns, const QString &table,
                     const QString &rest = QString());
// The same for the project of `key` (another company or year than the open one).
bool SelectOfProject(TQuery &q, const ProjectKey &key, const QString &columns, const QString &table,
                     const QString &rest = QString());
// The "code : name" items of a per-project table, by code (a null name reads as empty).
QStringList ProjectCodeNameItems(const QString &code, const QString &name, const QString &table);
