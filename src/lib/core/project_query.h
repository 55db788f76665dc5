#pragma once
// The reads of a table's rows of a project: the statements every loader and store starts from.

#include "tdm.h"

#include <QString>
#include <QStringList>
#include <functional>

struct ProjectKey;

// Runs "SELECT <columns> FROM <table> WHERE <the open project's key><rest>" on q; false, with
// nothing run, while no project key is set.
bool SelectOfProject(TQuery &q, const QString &columns, const QString &table,
                     const QString &rest = QString());
// The same for the project of `key` (another company or year than the open one).
bool SelectOfProject(TQuery &q, const ProjectKey &key, const QString &columns, const QString &table,
                     const QString &rest = QString());
// The same statement on the open project with each row handed to `row` as it is read
// (ReadRows); false, with nothing run, while no project key is set, and when it failed.
bool ReadRowsOfProject(const QString &columns, const QString &table, const QString &rest,
                       const std::function<void(const TRow &)> &row,
                       ServerNumbers numbers = ServerNumbers::AsTexts);
// The same for the project of `key`.
bool ReadRowsOfProject(const ProjectKey &key, const QString &columns, const QString &table,
                       const QString &rest, const std::function<void(const TRow &)> &row,
                       ServerNumbers numbers = ServerNumbers::AsTexts);
// The "code : name" items of a per-project table, by code (a null name reads as empty).
QStringList ProjectCodeNameItems(const QString &code, const QString &name, const QString &table);
