#!/usr/bin/env python3
# Prints the README's table of screens: each registered screen's own name (the name it is
# registered and opened under), its class, folder and the files that declare and define
# the class. A screen is registered with the menu (`menu::RegistreerScherm`, by its name
# or by its door with the door's rule) or over the ZEPT home screen (`RegistreerOverThuis`). Run from the checkout:
# tools/screen-table.py
import re, os, subprocess, sys
root = sys.argv[1] if len(sys.argv) > 1 else '.'
os.chdir(root)
files = subprocess.run(['git', 'ls-files', '*.cpp', '*.h'], capture_output=True, text=True).stdout.split()
files = [f for f in files if not f.startswith(('tests/', 'bench/'))]
text = {f: open(f).read() for f in files}

# The constants of schermnamen/: a name, or a door that names one.
names = {}
for f in files:
    if f.startswith('schermnamen/'):
        for m in re.finditer(r'constexpr const char\* (\w+) = "(\w+)"', text[f]):
            names[m.group(1)] = m.group(2)
for f in files:
    if f.startswith('schermnamen/'):
        for m in re.finditer(r'constexpr Deur<.*?> (\w+) \{ (\w+) \}', text[f]):
            names[m.group(1)] = names.get(m.group(2), m.group(2))

def maker_class(body):
    c = re.search(r'new\s+([\w:]+)', body)
    if c:
        return c.group(1).split('::')[-1]
    # A maker function named instead of a lambda: the class it makes.
    fn = re.search(r'^\s*&?([\w:]+)\s*$', body)
    if not fn:
        return None
    fname = fn.group(1).split('::')[-1]
    for g in files:
        if g.endswith('.cpp'):
            mm = re.search(r'QWidget\*\s+' + fname + r'\s*\([^)]*\)\s*\{(.{0,600}?)\}', text[g], re.S)
            if mm:
                c = re.search(r'new\s+([\w:]+)', mm.group(1))
                return c.group(1).split('::')[-1] if c else None
    return None

rows = {}
for f in files:
    if not f.endswith('.cpp'):
        continue
    for m in re.finditer(r'(?:RegistreerScherm|RegistreerOverThuis)\(\s*schermnaam::(\w+)\s*,(.{0,400}?)\);', text[f], re.S):
        naam = names.get(m.group(1), m.group(1))
        cls = maker_class(m.group(2))
        if cls in (None, 'QLabel', 'QWidget'):
            # A plain widget or a maker the table cannot follow: a registration of the same
            # name that names its class wins.
            if naam not in rows:
                rows[naam] = (None, f)
            continue
        rows[naam] = (cls, f)

def declared_in(cls):
    for f in files:
        if f.endswith('.h') and re.search(r'^(class|struct)\s+' + cls + r'\b[^;]*$', text[f], re.M):
            return f
    return None

def defined_in(cls, h):
    # The source that defines the class's constructor, else one of its members; a class
    # that takes its base's constructor and defines nothing of its own is defined with the
    # source beside its header, where that one names it.
    for pattern in (r'\b' + cls + r'::' + cls + r'\s*\(', r'\b' + cls + r'::~?\w+\s*\('):
        for f in files:
            if f.endswith('.cpp') and re.search(pattern, text[f]):
                return f
    beside = h[:-2] + '.cpp' if h else None
    if beside in text and re.search(r'\b' + cls + r'\b', text[beside]):
        return beside
    return None

out = ['| Screen | Class | Folder | Files |', '|---|---|---|---|']
for n in sorted(rows, key=str.lower):
    cls, reg = rows[n]
    h = declared_in(cls) if cls else None
    cpp = defined_in(cls, h) if cls else None
    folder = os.path.dirname(h or cpp or reg)
    fl = ', '.join('`%s`' % os.path.basename(x) for x in [h, cpp] if x) or '`%s`' % os.path.basename(reg)
    out.append('| `%s` | `%s` | `%s` | %s |' % (n, cls or '?', folder, fl))
print('\n'.join(out))
