#!/usr/bin/env python3
"""The plain way to load JV-Data into SQLite, as the open loaders do it: read each stored record
file, cut every field at its byte position (CP932 texts decoded, numbers as int), one table per
record type and one per repeated group, INSERT OR REPLACE by key, one transaction.
The benchmark (db_bench) compares Harbrook's own loader with this one.

    plain_sqlite_loader.py LAYOUTS.json OUT.sqlite ROOT...

LAYOUTS.json (written by db_bench from the program's field tables): per record type its table,
key columns, the fields of each layout length ([column, pos, width, integer]) and the groups
([table, repeat, stride, fields]).
"""
import json
import os
import sqlite3
import sys


def value(raw, integer):
    if integer:
        s = raw.strip()
        return int(s) if s.isdigit() and len(s) <= 18 else None  # as Harbrook: no 64-bit overflow
    s = raw.decode("cp932", errors="replace").strip(" \u3000")
    return s or None


def main():
    layouts = json.load(open(sys.argv[1], encoding="utf-8"))
    db = sqlite3.connect(sys.argv[2])
    db.execute("PRAGMA journal_mode=WAL")
    inserts = {}
    for rid, t in layouts.items():
        cols = sorted({c[0] for fields in t["layouts"].values() for c in fields["fields"]})
        db.execute("CREATE TABLE IF NOT EXISTS %s (%s, PRIMARY KEY (%s))" % (t["table"], ", ".join(cols), ", ".join(t["key"])))
        inserts[rid] = {}
        for length, fields in t["layouts"].items():
            names = [c[0] for c in fields["fields"]]
            sql = "INSERT OR REPLACE INTO %s (%s) VALUES (%s)" % (t["table"], ", ".join(names), ", ".join("?" * len(names)))
            groups = []
            for g in fields["groups"]:
                gcols = ["parent_" + k for k in t["key"]] + ["idx"] + [c[0] for c in g["fields"]]
                db.execute("CREATE TABLE IF NOT EXISTS %s (%s, PRIMARY KEY (%s))" % (
                    g["table"], ", ".join(gcols), ", ".join(gcols[: len(t["key"]) + 1])))
                gsql = "INSERT OR REPLACE INTO %s (%s) VALUES (%s)" % (g["table"], ", ".join(gcols), ", ".join("?" * len(gcols)))
                groups.append((g, gsql))
            keys = [names.index(k) for k in t["key"]]
            inserts[rid][int(length)] = (fields["fields"], sql, keys, groups)
    db.execute("BEGIN")
    for root in sys.argv[3:]:
        for folder, _, files in os.walk(root):
            for name in files:
                if not (name.endswith(".txt") or name.endswith(".odz")):
                    continue
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                for line in data.split(b"\r\n"):
                    byLength = inserts.get(line[:2].decode("ascii", errors="replace"))
                    if not byLength or (len(line) + 2) not in byLength:
                        continue
                    fields, sql, keys, groups = byLength[len(line) + 2]
                    row = [value(line[p - 1 : p - 1 + w], i) for _, p, w, i in fields]
                    db.execute(sql, row)
                    key = [row[k] for k in keys]
                    for g, gsql in groups:
                        for n in range(g["repeat"]):
                            cells = [value(line[p - 1 + n * g["stride"] : p - 1 + n * g["stride"] + w], i) for _, p, w, i in g["fields"]]
                            if any(c is not None for c in cells):
                                db.execute(gsql, key + [n + 1] + cells)
    db.commit()
    db.close()


if __name__ == "__main__":
    main()
