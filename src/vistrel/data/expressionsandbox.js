// Copyright (c) Vistrel developers
// Run once in a fresh engine, before any expression: bounds the built-ins whose native loops
// run as long as a number asks, removes those that cannot be bounded, and freezes everything an
// expression can reach. The watchdog interrupts script, never a native loop, so every native
// step must end soon by itself; and nothing one expression does may be seen by the next.
// Evaluates to a function of the global object and the limits; it returns the two tools the
// engine keeps: `freeze` and `program`.
(function (global, textLimit, elementLimit, resultLimit) {
    'use strict';

    // Taken before anything is replaced or frozen; the wrappers use only these.
    var ObjectCtor = Object, StringCtor = String, RangeErrorCtor = RangeError;
    var freeze = Object.freeze, isFrozen = Object.isFrozen, ownNames = Object.getOwnPropertyNames,
        ownSymbols = Object.getOwnPropertySymbols, describe = Object.getOwnPropertyDescriptor,
        prototypeOf = Object.getPrototypeOf, isArray = Array.isArray;
    var NativeRegExp = RegExp, NativeFunction = Function, realEval = eval;
    var isRegExpObject = Object.prototype.isPrototypeOf.bind(RegExp.prototype);

    function refuse(what) {
        throw new RangeErrorCtor(what + ' is too large for an expression');
    }
    // Searching and matching cost up to the square of the text.
    function checkText(text) {
        if (text.length > textLimit)
            refuse('A text of ' + text.length + ' characters');
        return text;
    }
    function checkResult(length) {
        if (length > resultLimit)
            refuse('A text of ' + length + ' characters');
    }
    // The native reads the length once more after this check: only a number held in a data
    // property is sure to read the same again.
    function lengthOf(value) {
        if (typeof value === 'string')
            return value.length;
        if (value === null || value === undefined)
            return 0;
        var object = ObjectCtor(value);
        if (!isArray(object)) {
            for (var p = object; p !== null; p = prototypeOf(p)) {
                var property = describe(p, 'length');
                if (!property)
                    continue;
                if (!('value' in property) ||
                    (typeof property.value !== 'number' && property.value !== undefined))
                    refuse('An array-like object with a computed length');
                break;
            }
        }
        var length = +object.length;
        return length > 0 ? length : 0;
    }
    function checkElements(value) {
        var length = lengthOf(value);
        if (length > elementLimit)
            refuse('An array of ' + length + ' elements');
        return length;
    }
    function replace(object, key, wrapper) {
        freeze(object[key]);
        object[key] = wrapper;
    }

    // Arrays: every method walks up to the length, and a sparse array makes any length cheap.
    var ArrayProto = Array.prototype;
    var spreadable = Symbol.isConcatSpreadable;
    var iteratesLikeValues = ArrayProto[Symbol.iterator] === ArrayProto.values;
    function guardArrayMethod(key) {
        var native = ArrayProto[key];
        if (typeof native !== 'function')
            return;
        replace(ArrayProto, key, key !== 'concat' ? function () {
            checkElements(this);
            return native.apply(this, arguments);
        } : function () {
            var total = checkElements(this);
            for (var i = 0; i < arguments.length; ++i) {
                var item = arguments[i];
                if (item !== null && typeof item === 'object' && (isArray(item) || spreadable in item))
                    total += checkElements(item);
                if (total > elementLimit)
                    refuse('An array of ' + total + ' elements');
            }
            return native.apply(this, arguments);
        });
    }
    ownNames(ArrayProto).forEach(function (key) {
        if (key !== 'constructor' && key !== 'length')
            guardArrayMethod(key);
    });
    if (iteratesLikeValues)
        ArrayProto[Symbol.iterator] = ArrayProto.values;
    else
        guardArrayMethod(Symbol.iterator);
    var arrayFrom = Array.from;
    replace(Array, 'from', function (items) {
        checkElements(items);
        return arrayFrom.apply(this, arguments);
    });

    // Texts: a text argument is turned into a string once, here, so that the native sees the
    // text that was checked.
    var StringProto = String.prototype;
    function settled(argument) {
        if (typeof argument === 'string')
            return checkText(argument);
        if (argument === null || typeof argument !== 'object' || isRegExpObject(argument))
            return argument;
        return checkText(StringCtor(argument));
    }
    var resultChecks = {
        repeat: function (text, args) { checkResult(text.length * (+args[0] || 0)); },
        padStart: function (text, args) { checkResult(+args[0] || 0); },
        padEnd: function (text, args) { checkResult(+args[0] || 0); },
        concat: function (text, args) {
            var total = text.length;
            for (var i = 0; i < args.length; ++i)
                total += StringCtor(args[i]).length;
            checkResult(total);
        },
        replace: function (text, args) {
            var replacement = args[1];
            if (typeof replacement !== 'function') {
                args[1] = replacement = StringCtor(replacement);
                checkResult((text.length + 1) * (replacement.length + 1));
                return;
            }
            // Past the limit the rest is replaced by nothing and the call refused after it:
            // an error thrown from inside the native's loop would leak its buffer.
            var total = 0;
            args[1] = function () {
                if (total > resultLimit)
                    return '';
                var part = StringCtor(replacement.apply(undefined, arguments));
                total += part.length;
                return total > resultLimit ? '' : part;
            };
            return function () { checkResult(total); };
        },
    };
    function guardStringMethod(key) {
        var native = StringProto[key];
        if (typeof native !== 'function')
            return;
        var check = resultChecks[key];
        replace(StringProto, key, function () {
            if (this === null || this === undefined)
                return native.apply(this, arguments);
            var text = checkText(StringCtor(this));
            var args = [];
            for (var i = 0; i < arguments.length; ++i)
                args[i] = settled(arguments[i]);
            var after = check ? check(text, args) : undefined;
            var result = native.apply(text, args);
            if (after)
                after();
            return result;
        });
    }
    ownNames(StringProto).forEach(function (key) {
        if (key !== 'constructor' && key !== 'length' && key !== 'toString' && key !== 'valueOf')
            guardStringMethod(key);
    });
    var stringRaw = String.raw;
    replace(String, 'raw', function (template) {
        checkElements(ObjectCtor(template).raw);
        return stringRaw.apply(this, arguments);
    });

    // Regular expressions: matching, and compiling a pattern built at run time.
    var RegExpProto = NativeRegExp.prototype;
    ownNames(RegExpProto).concat(ownSymbols(RegExpProto)).forEach(function (key) {
        var property = describe(RegExpProto, key);
        if (key === 'constructor' || typeof property.value !== 'function')
            return;
        var native = property.value;
        replace(RegExpProto, key, function () {
            var args = [];
            for (var i = 0; i < arguments.length; ++i)
                args[i] = settled(arguments[i]);
            return native.apply(this, args);
        });
    });
    // The last match of any expression, readable by the next one.
    ['$1', '$2', '$3', '$4', '$5', '$6', '$7', '$8', '$9', 'input', '$_', 'lastMatch', '$&',
     'lastParen', '$+', 'leftContext', '$`', 'rightContext', "$'"].forEach(function (key) {
        delete NativeRegExp[key];
    });
    var GuardedRegExp = function RegExp(pattern, flags) {
        if (typeof pattern === 'string')
            checkText(pattern);
        return new.target ? new NativeRegExp(pattern, flags) : NativeRegExp(pattern, flags);
    };
    GuardedRegExp.prototype = RegExpProto;
    RegExpProto.constructor = GuardedRegExp;

    // Compiling a source built at run time takes as long as the source is.
    function checkSources(sources) {
        for (var i = 0; i < sources.length; ++i) {
            if (typeof sources[i] === 'string')
                checkText(sources[i]);
        }
    }
    var GuardedFunction = function Function() {
        checkSources(arguments);
        return NativeFunction.apply(undefined, arguments);
    };
    GuardedFunction.prototype = NativeFunction.prototype;
    NativeFunction.prototype.constructor = GuardedFunction;
    var generatorPrototype = prototypeOf(function* () {});
    var NativeGenerator = generatorPrototype.constructor;
    var GuardedGenerator = function GeneratorFunction() {
        checkSources(arguments);
        return NativeGenerator.apply(undefined, arguments);
    };
    GuardedGenerator.prototype = generatorPrototype;
    ObjectCtor.defineProperty(generatorPrototype, 'constructor', { value: GuardedGenerator });
    // Called by name from an expression it is an indirect eval: it sees only the globals.
    var guardedEval = function (source) {
        if (typeof source === 'string')
            checkText(source);
        return realEval(source);
    };

    var reflectApply = Reflect.apply, reflectConstruct = Reflect.construct;
    replace(Reflect, 'apply', function (target, self, args) {
        checkElements(args);
        return reflectApply(target, self, args);
    });
    replace(Reflect, 'construct', function (target, args) {
        checkElements(args);
        return reflectConstruct.apply(undefined, arguments);
    });

    // Gone: memory of any size in one call (typed arrays), jobs that run later from the event
    // loop outside the time limit (promises), traps that answer a check one way and the native
    // another (proxies), and output that a few references make huge (JSON.stringify).
    ['ArrayBuffer', 'SharedArrayBuffer', 'DataView', 'Atomics', 'Int8Array', 'Uint8Array',
     'Uint8ClampedArray', 'Int16Array', 'Uint16Array', 'Int32Array', 'Uint32Array',
     'Float32Array', 'Float64Array', 'Promise', 'Proxy'].forEach(function (key) {
        delete global[key];
    });
    delete JSON.stringify;
    global.RegExp = GuardedRegExp;
    global.Function = GuardedFunction;
    global.eval = guardedEval;

    // Walks with plain indexes: the array methods are the guarded ones by now, and slow. What
    // is frozen already is not walked again: this walk froze it, with all that hangs from it.
    // (Not kept in a WeakSet: the engine's weak sets can keep collected objects.)
    function deepFreeze(root) {
        var pending = [root];
        var count = 1;
        function visit(value) {
            if (value !== null && (typeof value === 'object' || typeof value === 'function'))
                pending[count++] = value;
        }
        while (count > 0) {
            var object = pending[--count];
            if (isFrozen(object))
                continue;
            freeze(object);
            visit(prototypeOf(object));
            var names = ownNames(object);
            var symbols = ownSymbols(object);
            for (var i = 0; i < names.length + symbols.length; ++i) {
                var property = describe(object, i < names.length ? names[i] : symbols[i - names.length]);
                visit(property.value);
                visit(property.get);
                visit(property.set);
            }
        }
        return root;
    }
    // The global object and what hangs from it, and what only syntax reaches: iterators,
    // generators and the built-ins replaced above.
    deepFreeze(global);
    deepFreeze([realEval, NativeFunction, NativeGenerator, NativeRegExp, (function* () {})(),
                [][Symbol.iterator](), ''[Symbol.iterator](), new Map()[Symbol.iterator](),
                new Set()[Symbol.iterator]()]);

    // A statement list runs as a direct eval inside a function: its declarations stay its own
    // and its completion value is the result. The real eval is reachable only here, under a
    // name the statements see shadowed by the guarded one; everything else a run could assign
    // to is a binding of that run alone.
    function program(parameters, source) {
        var run = deepFreeze(NativeFunction('eval',
            'return function (__sandboxEval, __sandboxSource' +
            (parameters ? ', ' + parameters : '') + ') {' +
            ' return eval("var eval = __sandboxEval; " + __sandboxSource); };')(realEval));
        return deepFreeze(function () {
            var args = [guardedEval, source];
            for (var i = 0; i < arguments.length; ++i)
                args[i + 2] = arguments[i];
            return run.apply(undefined, args);
        });
    }
    return freeze({ freeze: deepFreeze, program: program });
})
