#!/usr/bin/env python3
"""Checks the layering of src/: no include loop between the program's own units (a unit is a
header with its source file), no header or source under src/lib that includes a Qt Widgets or
Qt PrintSupport header, and no file under src/lib that includes a header of src/ui or src/app.
Prints what it finds and exits with 1 when anything is wrong.

    scripts/check_layers.py
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
WIDGET_HEADERS = re.compile(r'^(QtWidgets/|QtPrintSupport/)?(QWidget|QDialog|QMainWindow|'
                            r'QLabel|QLineEdit|QComboBox|QPushButton|QAbstractButton|QCheckBox|'
                            r'QRadioButton|QTableView|QTableWidget|QHeaderView|QLayout|'
                            r'QBoxLayout|QVBoxLayout|QHBoxLayout|QGridLayout|QFormLayout|'
                            r'QMessageBox|QApplication|QScrollArea|QTabWidget|QGroupBox|QFrame|'
                            r'QSpinBox|QPrinter|QPrintDialog|QPrintPreviewWidget|QStyle|'
                            r'QFileDialog|QMenu|QMenuBar|QStatusBar|QToolTip|QListView|'
                            r'QAbstractItemView|QStyledItemDelegate|QPlainTextEdit|QTextEdit)$')


def sources():
    for folder, _, files in os.walk(ROOT):
        for f in files:
            if f.endswith(('.h', '.cpp')):
                yield os.path.relpath(os.path.join(folder, f), ROOT)


def main():
    files = list(sources())
    where = {}  # header name -> its path under src/
    for f in files:
        if f.endswith('.h'):
            where[os.path.basename(f)] = f
    problems = []
    edges = {}
    for f in files:
        unit = f[:-2] if f.endswith('.h') else f[:-4]
        with open(os.path.join(ROOT, f), encoding='utf-8') as text:
            includes = INCLUDE.findall(text.read())
        for inc in includes:
            if f.startswith('lib/') and WIDGET_HEADERS.match(inc):
                problems.append(f'{f} includes the widget header <{inc}>')
            target = where.get(os.path.basename(inc))
            if not target:
                continue
            if f.startswith('lib/') and not target.startswith('lib/'):
                problems.append(f'{f} includes {target}, which is above the libraries')
            target_unit = target[:-2]
            if target_unit != unit:
                edges.setdefault(unit, set()).add(target_unit)
    # Include loops: the strongly connected components of more than one unit.
    index, low, stack, on_stack, loops = {}, {}, [], set(), []
    counter = [0]
    sys.setrecursionlimit(10000)

    def visit(u):
        index[u] = low[u] = counter[0]
        counter[0] += 1
        stack.append(u)
        on_stack.add(u)
        for v in edges.get(u, ()):
            if v not in index:
                visit(v)
                low[u] = min(low[u], low[v])
            elif v in on_stack:
                low[u] = min(low[u], index[v])
        if low[u] == index[u]:
            component = []
            while True:
                v = stack.pop()
                on_stack.discard(v)
                component.append(v)
                if v == u:
                    break
            if len(component) > 1:
                loops.append(sorted(component))

    for u in sorted(edges):
        if u not in index:
            visit(u)
    for loop in loops:
        problems.append('include loop: ' + ' <-> '.join(loop))
    for p in problems:
        print(p)
    units = len({f[:-2] if f.endswith('.h') else f[:-4] for f in files})
    print(f'{units} units, {sum(len(v) for v in edges.values())} includes between them: '
          f'{len(problems)} problems')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
