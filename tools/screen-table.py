#!/usr/bin/env python3
# Prints the README's table of screens: each screen's own name (the name it is
# registered and opened under), its class, folder and files. Run from the checkout:
# tools/screen-table.py
import re, os, subprocess, sys
root = sys.argv[1] if len(sys.argv) > 1 else '.'
os.chdir(root)
files = subprocess.run(['git','ls-files','*.cpp','*.h'],capture_output=True,text=True).stdout.split()
files = [f for f in files if not f.startswith(('tests/','bench/'))]
names = {}
for f in files:
    if f.startswith('schermnamen/'):
        for m in re.finditer(r'constexpr const char\* (\w+) = "(\w+)"', open(f).read()):
            names[m.group(1)] = m.group(2)
rows = {}
for f in files:
    if not f.endswith('.cpp'): continue
    s = open(f).read()
    for m in re.finditer(r'RegistreerScherm\(\s*schermnaam::(\w+)\s*,(.{0,400}?)\);', s, re.S):
        const, body = m.group(1), m.group(2)
        c = re.search(r'new\s+([\w:]+)', body)
        cls = c.group(1).split('::')[-1] if c else None
        if not cls:
            fn = re.search(r'^\s*([\w:]+)\s*$', body)
            if fn:
                fname = fn.group(1).split('::')[-1]
                for g in files:
                    if not g.endswith('.cpp'): continue
                    mm = re.search(r'QWidget\*\s+' + fname + r'\s*\([^)]*\)\s*\{(.{0,600}?)\}', open(g).read(), re.S)
                    if mm: break
                if mm:
                    c = re.search(r'new\s+([\w:]+)', mm.group(1))
                    cls = c.group(1).split('::')[-1] if c else None
        if cls in ('QLabel', None) and names.get(const, const) in rows: continue
        if cls == 'QLabel': continue
        rows[names.get(const, const)] = (cls, f)
# Screens opened by their design name rather than through a maker of their own.
for f in files:
    if not f.endswith('.cpp'): continue
    s = open(f).read()
    for m in re.finditer(r'SchermOntwerp\s+\w+\s*\{\s*(?:schermnaam::(\w+)|"(\w+)")', s):
        n = names.get(m.group(1), m.group(1)) if m.group(1) else m.group(2)
        if n in rows or not n.startswith('frm'): continue
        c = re.search(r'\b(\w+)::\1\s*\(', s)
        rows[n] = (c.group(1) if c else None, f)
def where(cls):
    hdr = [f for f in files if f.endswith('.h') and re.search(r'^(class|struct)\s+' + cls + r'\b[^;]*$', open(f).read(), re.M)]
    return hdr[0] if hdr else None
out = ['| Screen | Class | Folder | Files |', '|---|---|---|---|']
for n in sorted(rows, key=str.lower):
    cls, reg = rows[n]
    h = where(cls) if cls else None
    cpp = None
    if h:
        base = h[:-2] + '.cpp'
        cpp = base if os.path.exists(base) else None
        if not cpp:
            for f in files:
                if f.endswith('.cpp') and os.path.dirname(f) == os.path.dirname(h) and re.search(r'\b' + cls + r'::' + cls + r'\b', open(f).read()):
                    cpp = f; break
    folder = os.path.dirname(h or reg)
    fl = ', '.join('`%s`' % os.path.basename(x) for x in [h, cpp] if x) or '`%s`' % os.path.basename(reg)
    out.append('| `%s` | `%s` | `%s` | %s |' % (n, cls or '?', folder, fl))
print('\n'.join(out))
