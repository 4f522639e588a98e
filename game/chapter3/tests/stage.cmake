# The stage half's machine-code fixtures.
