#!/usr/bin/env python3
"""The page's download, halvrin-VERSION-web.zip: the built page's folder as one folder, halvrin-VERSION-web/,
for opening from disk or putting on any static host. The same bytes from any checkout of one commit: entries in
name order, every date the commit's (SOURCE_DATE_EPOCH), fixed permissions, nothing of the building machine.

Usage: zip.py OUT.zip FOLDER --version V
"""
import argparse
import os
import pathlib
import time
import zipfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # zip dates start in 1980
    top = f"halvrin-{args.version}-web"
    files = sorted(p for p in args.folder.rglob("*") if p.is_file())
    with zipfile.ZipFile(args.out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in files:
            info = zipfile.ZipInfo(f"{top}/{path.relative_to(args.folder).as_posix()}", date_time=stamp)
            info.create_system = 3  # Unix, so that unzip gives plain readable files
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, path.read_bytes(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)


if __name__ == "__main__":
    main()
