# The boss half's machine-code fixture: the boss's motion step, built from C at
# its guest address behind an entry that hands r12 on in r4.
