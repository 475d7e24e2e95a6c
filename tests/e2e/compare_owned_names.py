#!/usr/bin/env python3
"""Compares, procedure by procedure, the names that each procedure owns in
srcfront's IL with those that gfortran gives it.

Usage:
  compare_owned_names.py [--bin DIR] [--summary] [--allowed] FILE...
      FILE... is one compilation: free-form files compiled in the order
      given, the later ones able to USE the modules of the earlier ones.
  compare_owned_names.py [--bin DIR] [--summary] [--allowed] --sweep ROOT...
      every valid .f90 file under each ROOT: a folder holding an ORDER
      file is one compilation in that order (a project); in every other
      folder each .f90 file is a compilation of its own, after the files
      of the folder that define the modules it uses (those are compiled
      for their modules, and compared as files of their own).

For every file the script runs
  gfortran -fsyntax-only -fdump-fortran-original
and srcfront followed by `iltool text` on the IL file, and prints each
difference as

  FILE: PROCEDURE: NAME only in gfortran
  FILE: PROCEDURE: NAME only in IL

PROCEDURE is the path of the procedure from its outermost unit
(`M/SUB/INNER` for the internal procedure INNER of the module procedure
SUB of the module M), in upper case. A procedure that only one side has
is printed as `FILE: PROCEDURE: procedure only in gfortran|only in IL`.
A file that gfortran or srcfront rejects (an error, or a status other
than 0) is not compared, nor is one that either program takes more than
20 seconds over; with --summary a last line counts the files compared, skipped and
with differences, and COMPARE_OWNED_NAMES_VERBOSE=1 says on the standard
error stream why each skipped file was skipped. srcfront and iltool are
those of --bin DIR, else those on PATH. The exit status is 1 when a
difference was printed, 0 otherwise (2 for a wrong command line, or
when a program cannot be run).

What compares: the variables (dummy arguments, function results named by
RESULT, COMMON members and EQUIVALENCE members included) and the named
constants that a procedure declares itself, explicitly or by first use.
Left out on both sides: procedures and their names, the unit's own name,
derived types, generic names, namelist groups, COMMON block names, names
that come from a module by USE, names that come from the host (gfortran's
"from namespace", the IL's alias to the host's object), intrinsic and
external names, and the compiler's own artificial names (gfortran's
`__...`, the IL's unnamed storage of an EQUIVALENCE). Names compare
without regard to case: srcfront folds them to upper case.

Interface bodies are no procedure of their own in gfortran's dump; in the
IL they are the external procedures whose statement block holds nothing
but the setting of array shapes (a procedure's holds at least its
RETURN), and are left out. An unnamed BLOCK DATA is not in gfortran's dump
and is left out too; an unnamed main program is "(MAIN PROGRAM)".
Statement functions have a scope of their own in the IL and are left out
as well; their dummies are an allowed difference below.

The differences that the IL's own rules prescribe are allowed and not
printed (ALLOWED below, one line each with its reason); with --allowed the
number of differences each rule allowed is printed last.
"""

import os
import re
import signal
import subprocess
import sys
import tempfile

# Each allowed difference: key, side, reason.
ALLOWED = [
    ("function-result", "IL",
     "a function's result named after the function (or an ENTRY) is an "
     "object of the function's scope in the IL; gfortran keeps it as the "
     "procedure's own symbol"),
    ("stmt-function-dummy", "gfortran",
     "a statement-function dummy has the scope of its statement: the IL "
     "gives it the statement function's scope, gfortran the procedure's"),
    ("implied-do-variable", "gfortran",
     "the variable of an implied DO in DATA or in an array constructor has "
     "the scope of the implied DO: the IL declares no variable of the "
     "procedure for it, gfortran makes one"),
]

# ---------------------------------------------------------------- gfortran

MAIN_PROGRAM = "(MAIN PROGRAM)"  # an unnamed main program, on both sides

NS_RE = re.compile(r"^( *)Namespace: ")
PROC_RE = re.compile(r"^ *procedure name = (.*)$")
SYMTREE_RE = re.compile(
    r"^ *symtree: '([^']*)'\s*\|\| symbol: '([^']*)'\s*(from namespace '([^']*)')?")
ATTR_RE = re.compile(r"^ *attributes: \((.*)\)\s*$")
FORMAL_RE = re.compile(r"^ *Formal arglist:(.*)$")


def gfortran_name(raw):
    """The procedure name of a namespace: gfortran's master procedure of a
    unit with ENTRY statements (master.N.NAME) is the unit NAME."""
    m = re.match(r"^master\.\d+\.(.*)$", raw)
    if m:
        raw = m.group(1)
    if raw == "MAIN__":
        return MAIN_PROGRAM
    return raw.upper()


def parse_gfortran_dump(text):
    """Returns {path: {"owned": set, "stmt_dummies": set, "entries": set}}:
    the names each procedure owns, the dummies of its statement functions
    and the names of its ENTRY statements.

    A namespace's symbols are indented two columns more than its
    "Namespace:" line, and its contained procedures follow its "code:" at
    the same indentation as itself plus two. A namespace that comes among
    a namespace's symbols (before its "code:") is the formal arguments'
    namespace of a procedure that the symbol describes, not a procedure of
    the file: it and its symbols are left out."""
    procs = {}
    stack = []  # [indent, path or None, code seen]
    pending = None  # indent of a "Namespace:" line awaiting its name
    sym = None  # [owner, name, attributes, from host, formals, hidden]

    def owner_at(indent):
        for entry in reversed(stack):
            if entry[0] == indent:
                return entry
        return None

    def finish_symbol():
        nonlocal sym
        if sym is None:
            return
        owner, name, attrs, from_host, formals, hidden = sym
        sym = None
        if owner is None or owner[1] is None:
            return
        cur = procs[owner[1]]
        words = attrs.split()
        if from_host or hidden or not words or name.startswith("_"):
            return
        if "USE-ASSOC" in " ".join(words) or "ARTIFICIAL" in words:
            return
        if words[0] in ("VARIABLE", "PARAMETER"):
            cur["owned"].add(name.upper())
        if "ENTRY" in words:
            cur["entries"].add(name.upper())
        if "STATEMENT-PROC" in words:
            cur["stmt_dummies"].update(f.upper() for f in formals)

    for line in text.splitlines():
        indent = len(line) - len(line.lstrip(" "))
        m = NS_RE.match(line)
        if m:
            finish_symbol()
            pending = indent
            continue
        m = PROC_RE.match(line)
        if m and pending is not None:
            depth_indent = pending
            pending = None
            while stack and stack[-1][0] >= depth_indent:
                stack.pop()
            parent = stack[-1] if stack else None
            raw = m.group(1).strip()
            if parent is not None and (parent[1] is None or not parent[2]):
                stack.append([depth_indent, None, False])
                continue
            if raw.startswith("__"):
                stack.append([depth_indent, None, False])
                continue
            path = (parent[1] + "/" if parent else "") + gfortran_name(raw)
            stack.append([depth_indent, path, False])
            procs.setdefault(path, {"owned": set(), "stmt_dummies": set(),
                                    "entries": set()})
            continue
        if line.strip() == "code:":
            finish_symbol()
            owner = owner_at(indent - 2)
            if owner is not None:
                owner[2] = True
            continue
        m = SYMTREE_RE.match(line)
        if m:
            finish_symbol()
            # A symtree whose name begins with "@" is gfortran's hidden
            # entry for a symbol that is known by another name.
            sym = [owner_at(indent - 2), m.group(2), "", m.group(3) is not None,
                   [], m.group(1).startswith("@")]
            continue
        if sym is not None:
            m = ATTR_RE.match(line)
            if m:
                sym[2] = m.group(1)
                continue
            m = FORMAL_RE.match(line)
            if m:
                sym[4] = m.group(1).split()
                continue
            if line.strip() == "":
                finish_symbol()
    finish_symbol()
    return procs


# ---------------------------------------------------------------------- IL

ENTRY_RE = re.compile(r"^([a-z][a-z_]*_\d+)(?::\s*(.*))?$")
FIELD_RE = re.compile(r"^(\S[^:]*):\s*(.*)$")
SUBFIELD_RE = re.compile(r"^  (\S[^:]*):\s*(.*)$")
REF_RE = re.compile(r"^([a-z][a-z_]*_\d+)(?::|$)")
NAME_RE = re.compile(r'"(.*)"')


def parse_il_text(text):
    """Entries of `iltool text`: {id: {field: value}}, where a field of a
    group (source_corresp's name...) is "group.field"."""
    entries = {}
    cur = None
    group = None
    last = None
    for line in text.splitlines():
        if not line:
            continue
        if not line[0].isspace():
            m = ENTRY_RE.match(line)
            f = FIELD_RE.match(line)
            if m and (f is None or f.group(1) == m.group(1)):
                cur = {"_label": m.group(2) or ""}
                entries[m.group(1)] = cur
                group = None
                last = None
                continue
            if f and cur is not None:
                key, value = f.group(1), f.group(2)
                if value == "":
                    group = key
                else:
                    group = None
                cur[key] = value
                last = key
            continue
        if cur is None:
            continue
        sm = SUBFIELD_RE.match(line)
        if sm and group is not None:
            key = group + "." + sm.group(1)
            cur[key] = sm.group(2)
            last = key
        elif last is not None:  # a value continued on the next line
            cur[last] = (cur[last] + " " + line.strip()).strip()
    return entries


def ref(value):
    if value is None:
        return None
    m = REF_RE.match(value)
    return m.group(1) if m else None


def quoted_name(value):
    if value is None:
        return None
    m = NAME_RE.search(value)
    return m.group(1) if m else None


def parse_il(entries):
    """Returns ({path: {"owned": set, "results": set}}, set of
    implied-DO variable names)."""
    scopes = {k: v for k, v in entries.items() if k.startswith("scope_")}

    def objects_of(scope):
        out = []
        seen = set()
        o = ref(scope.get("objects"))
        while o and o not in seen and o in entries:
            seen.add(o)
            out.append(o)
            o = ref(entries[o].get("next"))
        return out

    # The scope that lists a routine object is the routine's host.
    listed_in = {}
    for sid, s in scopes.items():
        for o in objects_of(s):
            listed_in.setdefault(o, sid)
    scope_of_routine = {}
    for sid, s in scopes.items():
        r = ref(s.get("assoc_routine"))
        if r:
            scope_of_routine.setdefault(r, sid)

    def is_interface_body(sid):
        s = scopes[sid]
        r = entries.get(ref(s.get("assoc_routine")) or "", {})
        if r.get("storage_class") != "sc_external":
            return False
        # A procedure's block ends with at least its RETURN; an interface
        # body's holds at most the statements that set the shapes of its
        # dummy arrays.
        blk = entries.get(ref(s.get("assoc_block")) or "")
        st = ref(blk.get("statements")) if blk else None
        seen = set()
        while st and st in entries and st not in seen:
            seen.add(st)
            if entries[st].get("kind") != "stmk_set_array_shape":
                return False
            st = ref(entries[st].get("next"))
        return True

    paths = {}

    def path_of(sid, depth=0):
        if sid in paths:
            return paths[sid]
        r = ref(scopes[sid].get("assoc_routine"))
        if r is None or depth > 50:
            paths[sid] = None
            return None
        name = quoted_name(entries[r].get("source_corresp.name"))
        if not name and entries[r].get("storage_class") == "sc_program":
            name = MAIN_PROGRAM
        if not name:  # an unnamed BLOCK DATA, which gfortran's dump omits
            paths[sid] = None
            return None
        host = listed_in.get(r)
        prefix = ""
        if host is not None and host in scopes and \
                ref(scopes[host].get("assoc_routine")) is not None:
            hp = path_of(host, depth + 1)
            if hp is None:
                paths[sid] = None
                return None
            prefix = hp + "/"
        paths[sid] = prefix + name.upper()
        return paths[sid]

    procs = {}
    implied_do = set()
    for oid, o in entries.items():
        if oid.startswith("object_") and o.get("storage_class") == "sc_implied_do_var":
            n = quoted_name(o.get("source_corresp.name"))
            if n:
                implied_do.add(n.upper())
    for sid, s in scopes.items():
        r = ref(s.get("assoc_routine"))
        if r is None:
            continue
        if entries[r].get("storage_class") == "sc_stmt_func":
            continue
        if is_interface_body(sid):
            continue
        path = path_of(sid)
        if path is None:
            continue
        owned = set()
        results = set()
        for oid in objects_of(s):
            o = entries[oid]
            sc = o.get("storage_class")
            if sc not in ("sc_local", "sc_associated"):
                continue
            name = quoted_name(o.get("source_corresp.name"))
            if not name:
                continue  # the storage of an EQUIVALENCE set
            if (entries.get(ref(o.get("type")) or "", {}).get("type_code")
                    in ("tk_routine", "tk_association")):
                continue
            owned.add(name.upper())
            if o.get("is_result") == "TRUE":
                results.add(name.upper())
        proc = procs.setdefault(path, {"owned": set(), "results": set()})
        proc["owned"] |= owned
        proc["results"] |= results
    return procs, implied_do


# ------------------------------------------------------------------ source

def source_implied_do_names(path):
    """Names that are the variable of an implied DO in a DATA statement or
    an array constructor of the file (upper case)."""
    try:
        with open(path, encoding="latin-1") as f:
            text = f.read()
    except OSError:
        return set()
    stmts = []
    cur = ""
    for line in text.splitlines():
        code = strip_comment(line)
        s = code.rstrip()
        lead = s.lstrip()
        if cur and lead.startswith("&"):
            lead = lead[1:]
            s = lead
        if s.endswith("&"):
            cur += s[:-1]
            continue
        cur += s
        stmts.extend(split_semicolons(cur))
        cur = ""
    if cur:
        stmts.append(cur)
    names = set()
    do_var = re.compile(r",\s*([A-Za-z]\w*)\s*=(?!=)")
    for st in stmts:
        body = re.sub(r"^\s*\d+\s+", "", st)
        if re.match(r"\s*data\b", body, re.I):
            names.update(n.upper() for n in do_var.findall(body))
        for seg in re.findall(r"\(/(.*?)/\)", body):
            names.update(n.upper() for n in do_var.findall(seg))
    return names


def strip_comment(line):
    quote = None
    for i, ch in enumerate(line):
        if quote:
            if ch == quote:
                quote = None
        elif ch in "'\"":
            quote = ch
        elif ch == "!":
            return line[:i]
    return line


def split_semicolons(stmt):
    out, cur, quote = [], "", None
    for ch in stmt:
        if quote:
            if ch == quote:
                quote = None
        elif ch in "'\"":
            quote = ch
        elif ch == ";":
            out.append(cur)
            cur = ""
            continue
        cur += ch
    out.append(cur)
    return out


# ----------------------------------------------------------------- running

TIMEOUT = 20  # seconds


class Runner:
    def __init__(self, bindir, work):
        self.srcfront = os.path.join(bindir, "srcfront")
        self.iltool = os.path.join(bindir, "iltool")
        self.work = work
        self.compared = 0
        self.skipped = 0
        self.differing = 0
        self.allowed = {key: 0 for key, _, _ in ALLOWED}
        self.lines = 0

    def compilation(self, files, label_of, compare_last_only=False):
        """Compiles FILES in order, each able to use the modules of the
        ones before, and compares each (or the last one only)."""
        gdir = tempfile.mkdtemp(dir=self.work)
        sdir = tempfile.mkdtemp(dir=self.work)
        for i, f in enumerate(files):
            compare = not compare_last_only or i == len(files) - 1
            self.one_file(f, label_of(f), gdir, sdir, compare)

    def one_file(self, path, label, gdir, sdir, compare=True):
        cil = os.path.join(sdir, "unit.cil")
        if os.path.exists(cil):
            os.remove(cil)
        g = self.run(["gfortran", "-fsyntax-only", "-fdump-fortran-original",
                      "-ffree-form", "-J", gdir, "-I", gdir, os.path.abspath(path)])
        s = self.run([self.srcfront, "-M", sdir, "-o", cil, os.path.abspath(path)])
        if not compare:
            return
        if g is None or g.returncode != 0:
            self.skip(label, "gfortran rejects it" if g else "gfortran takes too long")
            return
        if s is None or s.returncode != 0 or b"error" in s.stderr:
            self.skip(label, "srcfront rejects it" if s else "srcfront takes too long")
            return
        t = self.run([self.iltool, "text", cil])
        if t is None or t.returncode != 0:
            self.skip(label, "iltool text fails")
            return
        self.compared += 1
        gprocs = parse_gfortran_dump(g.stdout.decode("latin-1"))
        iprocs, il_implied = parse_il(parse_il_text(t.stdout.decode("latin-1")))
        implied = il_implied | source_implied_do_names(path)
        out = []
        for p in sorted(set(gprocs) | set(iprocs)):
            if p not in iprocs:
                out.append("%s: %s: procedure only in gfortran" % (label, p))
                continue
            if p not in gprocs:
                out.append("%s: %s: procedure only in IL" % (label, p))
                continue
            gp, ip = gprocs[p], iprocs[p]
            last = p.rsplit("/", 1)[-1]
            for n in sorted(gp["owned"] - ip["owned"]):
                if n in gp["stmt_dummies"]:
                    self.allowed["stmt-function-dummy"] += 1
                elif n in implied:
                    self.allowed["implied-do-variable"] += 1
                else:
                    out.append("%s: %s: %s only in gfortran" % (label, p, n))
            for n in sorted(ip["owned"] - gp["owned"]):
                if n in ip["results"] and (n == last or n in gp["entries"]):
                    self.allowed["function-result"] += 1
                else:
                    out.append("%s: %s: %s only in IL" % (label, p, n))
        if out:
            self.differing += 1
            self.lines += len(out)
            print("\n".join(out), flush=True)

    def run(self, cmd):
        """Runs CMD in the scratch folder: its result, or None when it takes
        longer than TIMEOUT seconds (a compiler folding a huge constant)."""
        # A session of its own, so that the compiler proper, which the
        # gfortran driver starts, ends with it.
        try:
            p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 stdin=subprocess.DEVNULL, cwd=self.work,
                                 start_new_session=True)
        except OSError as e:
            print("compare_owned_names.py: cannot run %s: %s" % (cmd[0], e.strerror),
                  file=sys.stderr)
            sys.exit(2)
        try:
            out, err = p.communicate(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.communicate()
            return None
        return subprocess.CompletedProcess(cmd, p.returncode, out, err)

    def skip(self, label, why):
        self.skipped += 1
        if os.environ.get("COMPARE_OWNED_NAMES_VERBOSE"):
            print("%s: skipped: %s" % (label, why), file=sys.stderr)


MODULE_RE = re.compile(r"^\s*module\s+(?!procedure\b)([a-z]\w*)\s*(!.*)?$", re.I | re.M)
USE_RE = re.compile(r"^\s*use\s*(?:,\s*\w+\s*::|::)?\s*([a-z]\w*)", re.I | re.M)


def module_relations(files):
    """The modules that each file defines and those it uses from others."""
    defines, uses = {}, {}
    for f in files:
        try:
            with open(f, encoding="latin-1") as h:
                text = h.read()
        except OSError:
            text = ""
        defines[f] = {m[0].lower() for m in MODULE_RE.findall(text)}
        uses[f] = {m.lower() for m in USE_RE.findall(text)} - defines[f]
    return defines, uses


def with_modules(f, files, defines, uses):
    """F preceded by the files of FILES that define the modules it uses,
    directly or through them, each after the ones it needs."""
    order = []

    def visit(g, path):
        for mod in sorted(uses[g]):
            for h in files:
                if mod in defines[h] and h not in path and h not in order:
                    visit(h, path | {h})
                    order.append(h)
                    break

    visit(f, {f})
    return order + [f]


def sweep(runner, root):
    root = os.path.abspath(root)
    label_of = lambda f: os.path.relpath(f, os.path.dirname(root))
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        if "ORDER" in filenames:
            with open(os.path.join(dirpath, "ORDER")) as h:
                order = h.read().split()
            runner.compilation([os.path.join(dirpath, f) for f in order], label_of)
            continue
        f90 = sorted(os.path.join(dirpath, f) for f in filenames if f.endswith(".f90"))
        # Each file is a compilation of its own, after the files of its
        # folder that define the modules it uses (compiled, not compared).
        defines, uses = module_relations(f90)
        for f in f90:
            runner.compilation(with_modules(f, f90, defines, uses), label_of,
                               compare_last_only=True)


def main(argv):
    bindir = None
    summary = False
    allowed = False
    sweeping = False
    args = []
    i = 0
    while i < len(argv):
        a = argv[i]
        if a == "--bin" and i + 1 < len(argv):
            bindir = argv[i + 1]
            i += 2
            continue
        if a == "--summary":
            summary = True
        elif a == "--allowed":
            allowed = True
        elif a == "--sweep":
            sweeping = True
        elif a.startswith("--"):
            print("compare_owned_names.py: unknown option %s" % a, file=sys.stderr)
            return 2
        else:
            args.append(a)
        i += 1
    if not args:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    if bindir is None:
        import shutil
        found = shutil.which("srcfront")
        bindir = os.path.dirname(found) if found else "."
    with tempfile.TemporaryDirectory() as work:
        runner = Runner(os.path.abspath(bindir), work)
        if sweeping:
            for root in args:
                sweep(runner, root)
        else:
            runner.compilation(args, lambda f: f)
        if summary:
            print("%d files compared, %d skipped, %d with differences" %
                  (runner.compared, runner.skipped, runner.differing))
        if allowed:
            for key, side, _ in ALLOWED:
                if runner.allowed[key]:
                    print("allowed %s (only in %s): %d" % (key, side, runner.allowed[key]))
        return 1 if runner.lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
