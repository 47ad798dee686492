"""Lets one generator of this folder reuse the pieces of another (whose file name is not a module
name): the other runs as a module, without its main part."""
import os
import types

HERE = os.path.dirname(os.path.abspath(__file__))


def load_tool(name, file_name):
    path = os.path.join(HERE, file_name)
    module = types.ModuleType(name)
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module
