"""Lets one generator of this folder reuse the pieces of another (whose file name is not a module
name): the other runs as a module, without its main part. The play test's scripts load their
siblings so too (with their own folder)."""
import os
import types

HERE = os.path.dirname(os.path.abspath(__file__))


def load_tool(name, file_name, folder=HERE):
    path = os.path.join(folder, file_name)
    module = types.ModuleType(name)
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module
